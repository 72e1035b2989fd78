#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_

#include <optional>

// How far a measure may depart before its row fails. The defaults are
// stated here once: the checks apply them and the command line's help
// quotes them.
struct Tolerances {
  static constexpr double kDefaultRelative = 1e-4;
  // The default of a distance, as a share of the part's bounding-box
  // diagonal.
  static constexpr double kDefaultDiagonalShare = 1e-4;

  double relative = kDefaultRelative;  // on volume and area
  std::optional<double> centroid;      // a distance; none: the default
  std::optional<double> shape;         // a distance; none: the default

  // The tolerances on distances for a part of that diagonal.
  double CentroidFor(double diagonal) const {
    return centroid.value_or(kDefaultDiagonalShare * diagonal);
  }
  double ShapeFor(double diagonal) const {
    return shape.value_or(kDefaultDiagonalShare * diagonal);
  }
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_TOLERANCES_H_
