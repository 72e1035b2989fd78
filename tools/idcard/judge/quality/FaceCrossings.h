#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_FACECROSSINGS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_FACECROSSINGS_H_

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <utility>
#include <vector>

namespace idcard {

// The pairs of faces of solid that share no vertex and yet cross or touch
// one another: a solid's faces meet only along the edges and at the
// vertices they share. Where no two such faces have overlapping boxes,
// nothing more is done; else the faces are meshed within deflection (the
// mesh kept on them), the pairs whose triangles cross are the candidates,
// and each candidate is measured exactly, so that a sound solid costs its
// boxes, or its mesh, and little more.
std::vector<std::pair<TopoDS_Face, TopoDS_Face>> CrossingFaces(
    const TopoDS_Shape& solid, double deflection);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_FACECROSSINGS_H_
