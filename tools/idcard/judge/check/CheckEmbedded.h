#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKEMBEDDED_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKEMBEDDED_H_

#include "judge/policy/Policy.h"
#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// The part's and solids' measures against the validation properties the
// file embeds. What was not read (a part whose file is missing) is a row
// not read, never a deviation, and so is what holds it (an assembly, the
// part), whose measures miss it.
Validation CheckEmbedded(const StepPart& part, const Policy& policy);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKEMBEDDED_H_
