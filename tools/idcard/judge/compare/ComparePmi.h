#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPMI_H_

#include "judge/compare/SolidMatching.h"
#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// The PMI of after against before's, added to v as rows: how many elements
// of each kind, annotations and views each side carries (failing where
// before has more), and each of before's semantic elements matched with
// one of after's of the same kind on the same geometry. Faces and edges are
// matched one to one through the solid pairs of matching and their
// centroids, within the validation's centroid tolerance, not by their
// numbers (MatchPmiCarriers); after is as matched (scaled and placed back),
// its UIDs its own. An element without a
// partner, and one whose value or tolerance changed, is a failing row that
// names it and the faces it applies to; each matched one passes.
void ComparePmi(Validation& v, const StepPart& before, const StepPart& after,
                const SolidMatching& matching);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPMI_H_
