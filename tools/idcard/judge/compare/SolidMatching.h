#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDMATCHING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDMATCHING_H_

#include <utility>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// Which solid of one part is which of another's, before and after a
// translation.
struct SolidMatching {
  std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>>
      pairs;                                    // in before's order
  std::vector<const MeasuredElement*> missing;  // before's, with no partner
  std::vector<const MeasuredElement*> extra;    // after's, with no partner
};

// Pairs solids by name where both parts give that name to exactly one
// solid; the others by the assignment of least total cost, the cost of a
// pair being its relative volume and area deviations plus its centroid
// distance over before's diagonal. Solids whose volumes differ by half or
// more are never a pair.
SolidMatching MatchSolids(const StepPart& before, const StepPart& after);

// The pairs of solids that volume and area alone tell apart, whatever their
// placements: each the other's partner of least relative volume and area
// deviation, every other solid of either side further from it by a margin
// (twice that deviation and ten relative tolerances). Identical solids (the
// bolts of a pattern) give no such pair.
std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>>
DistinctPairs(const StepPart& before, const StepPart& after, double relative);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDMATCHING_H_
