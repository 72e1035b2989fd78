#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDPLACEMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDPLACEMENT_H_

#include <optional>

#include "judge/compare/RigidPlacement.h"
#include "part/StepPart.h"

namespace idcard {

// How after's solids are placed against before's: two exports of one model
// may give it another origin and orientation, which moves every centroid
// while no solid changed.
struct SolidPlacement {
  RigidPlacement placement;  // maps before's centroids onto after's
  int solids = 0;            // the matched solids it was fitted on
  // How far the placement moves a point of before's part: the distance it
  // moves the part's centroid, plus its angle (in radians) times half the
  // part's diagonal. The placement is the identity when that is within the
  // centroid tolerance.
  double deviation = 0.0;
  bool differs = false;

  // The placement most of the solids agree on: fitted (least squares) on
  // the centroids of the solids that volume and area tell apart, those that
  // stray from it by more than the centroid tolerance left out, then fitted
  // again on every pair that matching after's solids placed back by it
  // gives and that agrees with it. It is taken over the identity only where
  // more solids agree on it, three at least (two centroids fit a rigid
  // motion exactly whenever one solid moved). None where fewer than two
  // solids are told apart.
  static std::optional<SolidPlacement> Find(const StepPart& before,
                                            const StepPart& after,
                                            double relative,
                                            double centroidTolerance);

  // after with every centroid taken back by the placement, as if placed as
  // before.
  StepPart PlacedBack(const StepPart& after) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDPLACEMENT_H_
