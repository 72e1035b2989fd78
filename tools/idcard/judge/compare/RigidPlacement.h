#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_RIGIDPLACEMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_RIGIDPLACEMENT_H_

#include <array>
#include <vector>

namespace idcard {

// A proper rigid motion, p -> R p + t: how one export placed a model that
// another export placed otherwise.
struct RigidPlacement {
  using Point = std::array<double, 3>;

  // R as a unit quaternion (w, x, y, z), w >= 0, so that the angle is
  // between 0 and 180 degrees; the identity by default.
  std::array<double, 4> rotation = {1, 0, 0, 0};
  Point translation = {0, 0, 0};
  // False where the points it was fitted on leave a rotation free: one point
  // (or all at one place) any rotation, points on one line a rotation about
  // it. The fit then gives the least rotation that maps them.
  bool rotationDetermined = true;

  Point Apply(const Point& p) const;
  RigidPlacement Inverse() const;
  double AngleDegrees() const;
  Point Axis() const;  // a unit vector; (0, 0, 1) at angle 0

  // The rigid motion that maps from[i] onto to[i] at the least sum of
  // squared distances (Horn's quaternion method), never a reflection; the
  // identity where there is no point. from and to are as long.
  static RigidPlacement Fit(const std::vector<Point>& from,
                            const std::vector<Point>& to);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_RIGIDPLACEMENT_H_
