#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACESAMPLING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACESAMPLING_H_

#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <vector>

namespace idcard {

// The points at which a face's distance to another boundary is taken,
// spread over its area about spacing apart: the centres of a grid's cells in
// the face's parameter space, those inside its trimming, the grid refined
// until a small face holds a few; and points along each of its edges, their
// ends included. The same face and spacing give the same points.
std::vector<gp_Pnt> SampleFace(const TopoDS_Face& face, double spacing);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACESAMPLING_H_
