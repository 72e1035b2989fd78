#include "measure/MovedProps.h"

namespace idcard {

MovedProps::MovedProps(const GProp_GProps& integrated, const gp_Trsf& move,
                       double sign)
    : GProp_GProps(integrated) {
  // The centroid is kept from the point the sums are about: both move, the
  // offset between them turns.
  loc.Transform(move);
  gp_Vec offset(g.XYZ());
  offset.Transform(move);
  g.SetXYZ(offset.XYZ());
  const gp_Mat turn = move.VectorialPart();
  inertia = turn * inertia * turn.Transposed() * sign;
  dim *= sign;
}

}  // namespace idcard
