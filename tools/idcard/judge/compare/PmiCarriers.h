#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PMICARRIERS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PMICARRIERS_H_

#include <string>
#include <unordered_map>

#include "judge/compare/SolidMatching.h"
#include "part/StepPart.h"

namespace idcard {

// Which face or edge of after each of before's that PMI applies to is, one
// to one: a partner is one of after's that PMI applies to, of the same kind,
// on the partner of its solid (or, like it, on no solid), its centroid
// within tolerance. Of several, the assignment of least total centroid
// distance and area or length deviation is taken, so that faces sharing a
// centroid (a solid's face and a copy of it on a shell outside the solid)
// are never both taken for one. Where a part gives no solids' children (one
// read from an ID card) the centroid alone tells, and where geometry cannot
// tell two apart their order in the part does. Gives before's UID to
// after's, for those with a partner.
std::unordered_map<std::string, std::string> MatchPmiCarriers(
    const StepPart& before, const StepPart& after,
    const SolidMatching& matching, double tolerance);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PMICARRIERS_H_
