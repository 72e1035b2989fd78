#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_COMPARECOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_COMPARECOMMAND_H_

#include "run/options/VerdictOptions.h"

namespace idcard {

// idcard compare: the measures of two files (with --shape, the distance
// between their solids' boundaries too), read at the same time. Exit status
// 0 every row within tolerance, 1 one not, 2 an error.
int RunCompareCommand(const VerdictOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_COMPARECOMMAND_H_
