#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PLANARFACE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PLANARFACE_H_

#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace idcard {

// The figures of a plane bounded by lines, circles and polynomial splines,
// by formula: its area and first moments from its edges (Green's theorem:
// along a line in closed form, along an arc, whose integrands are
// trigonometric of low degree, by Gauss-Legendre to the last digit, along a
// spline span by span, by as many Gauss points as make its polynomial
// integrands exact), where the adaptive integration of a
// plane of many holes spends time in proportion to the square of its edges.
// The volume a face bounds about a point is that of the pyramid over it.
class PlanarFace {
 public:
  // False when the face is not such a plane (another surface, an edge on
  // another curve or a rational spline, an edge neither forward nor
  // reversed, no edges): its
  // figures are then integrated.
  bool Load(const TopoDS_Face& face);

  // The surface's area and centroid, as BRepGProp::SurfaceProperties gives
  // them.
  GProp_GProps Surface() const;

  // The signed volume of the pyramid from about over the face, outward as
  // the face is oriented, and its centroid: what BRepGProp_Vinert gives
  // about that point.
  GProp_GProps Volume(const gp_Pnt& about) const;

 private:
  gp_Pnt myOrigin;  // of the face's placement, the surface's sums about it
  double myArea = 0.0;
  gp_Pnt myCentroid;
  gp_Dir myNormal;  // outward as the face is oriented
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PLANARFACE_H_
