/*
 * Builds the motion that lays after's shapes over before's, moves faces by it and takes measured
 * points back through its inverse. Both steps need the same motion.
 */
#include "judge/compare/PlacingBack.h"

#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>
#include <gp_Quaternion.hxx>
#include <gp_Vec.hxx>

namespace idcard {

gp_Trsf PlacingBack(const std::optional<SolidPlacement>& placement, double k) {
  gp_Trsf placing;
  if (!placement || !placement->differs) return placing;
  const RigidPlacement back = placement->placement.Inverse();
  const std::array<double, 4>& q = back.rotation;
  // The scalar part comes first in rotation but last in gp_Quaternion.
  placing.SetRotation(gp_Quaternion(q[1], q[2], q[3], q[0]));
  // Set after the rotation, since SetRotation clears the translation. With k = 10, a shift of 2
  // becomes 20.
  placing.SetTranslationPart(gp_Vec(k * back.translation[0],
                                    k * back.translation[1],
                                    k * back.translation[2]));
  return placing;
}

SolidFaces Moved(SolidFaces solid, const gp_Trsf& placing) {
  const TopLoc_Location location(placing);
  for (TopoDS_Face& face : solid.faces)
    face = TopoDS::Face(face.Moved(location));
  return solid;
}

void AtOwnPlacement(ShapeDistance& distance, const gp_Trsf& placing) {
  const gp_Trsf back = placing.Inverted();
  for (FaceDistance& face : distance.faces) {
    // Points on before's faces were never moved, so they stay.
    if (face.before) continue;
    gp_Pnt at(face.at[0], face.at[1], face.at[2]);
    at.Transform(back);
    face.at = {at.X(), at.Y(), at.Z()};
  }
}

}  // namespace idcard
