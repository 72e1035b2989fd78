#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_

#include <optional>

// What a check or comparison lets pass.
struct Tolerances {
  double relative = 1e-4;          // on volume and area
  std::optional<double> centroid;  // a distance; default 1e-4 of the diagonal
  std::optional<double> shape;     // a distance; default 1e-4 of the diagonal
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_
