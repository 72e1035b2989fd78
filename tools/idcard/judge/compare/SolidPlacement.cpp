#include "judge/compare/SolidPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "judge/compare/SolidMatching.h"

namespace idcard {

namespace {

using Point = RigidPlacement::Point;
using Pairs =
    std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>>;

constexpr double kPi = 3.14159265358979323846;

// How many solids must agree on a placement other than the identity.
constexpr int kEvidence = 3;

double Distance(const Point& a, const Point& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// How far placement leaves after's centroid of the pair from before's, placed.
double Residual(
    const RigidPlacement& placement,
    const std::pair<const MeasuredElement*, const MeasuredElement*>& pair) {
  return Distance(placement.Apply(pair.first->centroid), pair.second->centroid);
}

RigidPlacement FitOn(const Pairs& pairs) {
  std::vector<Point> from, to;
  for (const auto& [b, a] : pairs) {
    from.push_back(b->centroid);
    to.push_back(a->centroid);
  }
  return RigidPlacement::Fit(from, to);
}

Pairs Agreeing(const Pairs& pairs, const RigidPlacement& placement,
               double tolerance) {
  Pairs agreeing;
  for (const auto& pair : pairs) {
    if (Residual(placement, pair) <= tolerance) agreeing.push_back(pair);
  }
  return agreeing;
}

// Fits on pairs, leaving out the one that strays most while one strays by
// more than the tolerance and more than two are left.
RigidPlacement TrimmedFit(Pairs pairs, double tolerance) {
  for (;;) {
    const RigidPlacement fit = FitOn(pairs);
    const auto worst = std::max_element(
        pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
          return Residual(fit, x) < Residual(fit, y);
        });
    if (pairs.size() <= 2 || Residual(fit, *worst) <= tolerance) return fit;
    pairs.erase(worst);
  }
}

// The fit on the pairs that agree with placement, where two or more do;
// else placement itself.
SolidPlacement FittedOnAgreeing(const Pairs& pairs,
                                const RigidPlacement& placement,
                                double tolerance) {
  const Pairs agreeing = Agreeing(pairs, placement, tolerance);
  SolidPlacement found;
  found.placement = agreeing.size() >= 2 ? FitOn(agreeing) : placement;
  found.solids = static_cast<int>(agreeing.size());
  return found;
}

void Judge(SolidPlacement& found, const StepPart& before, double tolerance) {
  const Point& centroid = before.elements.front().centroid;
  found.deviation =
      Distance(found.placement.Apply(centroid), centroid) +
      found.placement.AngleDegrees() * kPi / 180.0 * before.diagonal / 2.0;
  found.differs = !(found.deviation <= tolerance);
}

// The pairs of matching, each with its after solid as after holds it (not
// placed back).
Pairs InAfter(const Pairs& placedPairs, const StepPart& placed,
              const StepPart& after) {
  Pairs pairs;
  for (const auto& [b, a] : placedPairs) {
    pairs.emplace_back(
        b,
        &after.elements[static_cast<std::size_t>(a - placed.elements.data())]);
  }
  return pairs;
}

// found, fitted again on every pair that matching after's solids placed
// back by it gives and that agrees with it, where more agree so: placed
// back, the solids that volume and area alone could not tell apart are
// matched by their centroids too.
SolidPlacement Refined(const StepPart& before, const StepPart& after,
                       const SolidPlacement& found, double tolerance) {
  const StepPart placed = found.PlacedBack(after);
  const Pairs matched =
      InAfter(MatchSolids(before, placed).pairs, placed, after);
  const SolidPlacement refined =
      FittedOnAgreeing(matched, found.placement, tolerance);
  return refined.solids > found.solids ? refined : found;
}

}  // namespace

std::optional<SolidPlacement> SolidPlacement::Find(const StepPart& before,
                                                   const StepPart& after,
                                                   double relative,
                                                   double centroidTolerance) {
  const Pairs distinct = DistinctPairs(before, after, relative);
  if (distinct.size() < 2) return std::nullopt;
  const SolidPlacement fitted = Refined(
      before, after,
      FittedOnAgreeing(distinct, TrimmedFit(distinct, centroidTolerance),
                       centroidTolerance),
      centroidTolerance);
  const SolidPlacement identity =
      Refined(before, after,
              FittedOnAgreeing(distinct, RigidPlacement(), centroidTolerance),
              centroidTolerance);
  // Two centroids fit a rigid motion exactly whenever one solid moved and
  // kept its distance to the other: a placement other than the identity is
  // evidence only where three solids or more agree on it.
  SolidPlacement found =
      fitted.solids > identity.solids && fitted.solids >= kEvidence ? fitted
                                                                    : identity;
  Judge(found, before, centroidTolerance);
  return found;
}

StepPart SolidPlacement::PlacedBack(const StepPart& after) const {
  const RigidPlacement back = placement.Inverse();
  StepPart placed = after;
  for (MeasuredElement& e : placed.elements) {
    if (e.centroid[0] != kPyxNeverSetMeasure)
      e.centroid = back.Apply(e.centroid);
  }
  return placed;
}

}  // namespace idcard
