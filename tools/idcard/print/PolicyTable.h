#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_POLICYTABLE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_POLICYTABLE_H_

#include <string>

#include "judge/policy/Policy.h"

namespace idcard {

// The policy as idcard policy prints it: a line naming its file (or none),
// then one line per kind with its warning and failure levels and where each
// came from (default, policy file, command line); counts last, exact.
std::string PolicyTable(const Policy& policy);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_POLICYTABLE_H_
