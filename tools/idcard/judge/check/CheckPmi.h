#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKPMI_H_

#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// A row for each item of the PMI and attribute validation properties the
// part's file embeds, against what its own data holds: counts exact,
// lengths and areas at the levels of the PMI kinds of the validation's
// policy, points at the centroid's, texts equal. An item the tool does not
// know or cannot evaluate is a row that shows its name and value and says
// why it was not checked: it never passes.
void AddPmiRows(Validation& v, const StepPart& part);

// The validation holds PMI or attribute rows and not one of them was
// checked: what --require-properties takes for a file with nothing checked.
bool PmiAllNotChecked(const Validation& v);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECK_CHECKPMI_H_
