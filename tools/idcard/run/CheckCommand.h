#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CHECKCOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CHECKCOMMAND_H_

#include "run/options/VerdictOptions.h"

namespace idcard {

// idcard check: the part's measures against the validation properties its
// file embeds. Exit status the verdict's (judge/rows/Verdict.h): 1 a fail, 0
// else; 2 an error.
int RunCheckCommand(const VerdictOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CHECKCOMMAND_H_
