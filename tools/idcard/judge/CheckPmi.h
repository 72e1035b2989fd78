#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECKPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECKPMI_H_

#include "judge/Tolerances.h"
#include "judge/Validation.h"
#include "part/StepPart.h"

// A row for each item of the PMI and attribute validation properties the
// part's file embeds, against what its own data holds: counts exact,
// lengths and areas within the relative tolerance, points within the
// validation's centroid tolerance, texts equal. An item the tool does not
// know or cannot evaluate is a row that shows its name and value and says
// why it was not checked: it never passes.
void AddPmiRows(Validation& v, const StepPart& part,
                const Tolerances& tolerances);

// The validation holds PMI or attribute rows and not one of them was
// checked: what --require-properties takes for a file with nothing checked.
bool PmiAllNotChecked(const Validation& v);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_CHECKPMI_H_
