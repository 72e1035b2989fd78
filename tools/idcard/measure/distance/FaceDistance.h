#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEDISTANCE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEDISTANCE_H_

#include <array>
#include <string>

namespace idcard {

// How far one face of a compared solid lies from the other side's boundary:
// the largest distance of its sample points, and the point where it is.
struct FaceDistance {
  bool before = true;  // the face is before's; false: after's
  std::string uid;
  std::string name;        // as the file gives it; empty when it gives none
  double deviation = 0.0;  // mm
  std::array<double, 3> at = {0, 0, 0};  // in its own file's placement
  long points = 0;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEDISTANCE_H_
