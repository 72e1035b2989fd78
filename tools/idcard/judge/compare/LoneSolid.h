#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_LONESOLID_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_LONESOLID_H_

#include <array>
#include <string>

namespace idcard {

// A solid that only one side of a comparison holds.
struct LoneSolid {
  std::string uid;
  std::string name;
  double volume = 0.0;
  std::array<double, 3> centroid = {0, 0, 0};
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_LONESOLID_H_
