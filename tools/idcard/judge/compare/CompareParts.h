#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPARTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPARTS_H_

#include "judge/compare/ComparedShapes.h"
#include "judge/policy/Policy.h"
#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// The part's and solids' measures in after against those in before, solids
// matched as MatchSolids does. A solid without a partner, a differing number
// of solids and a scale between the two fail, whatever the tolerances. With
// shapes, each matched pair of solids gets a shape row; where a side has no
// shapes, one failing shape row says so. A side that holds a part not read
// (its file missing) was not measured whole: its part-level rows are not
// read.
Validation CompareParts(const StepPart& before, const StepPart& after,
                        const Policy& policy,
                        const ComparedShapes* shapes = nullptr);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREPARTS_H_
