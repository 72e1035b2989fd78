#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_FACECROSSINGS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_FACECROSSINGS_H_

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <utility>
#include <vector>

// The pairs of faces of solid that cross or touch one another away from
// the edges and vertices they share: a solid's faces meet only there. The
// faces are meshed within deflection (kept on them); the pairs whose
// meshes cross (not counting the triangles that share a node or a side)
// are the candidates, and those that share no vertex are measured exactly,
// so that a sound solid costs its mesh and little more.
std::vector<std::pair<TopoDS_Face, TopoDS_Face>> CrossingFaces(
    const TopoDS_Shape& solid, double deflection);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_FACECROSSINGS_H_
