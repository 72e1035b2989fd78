#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYCOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYCOMMAND_H_

#include "run/options/PolicyOptions.h"

namespace idcard {

// idcard policy: prints the policy in force and where each level came
// from; 0, or 2 where the policy file cannot be read or is malformed.
int RunPolicyCommand(const PolicyOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYCOMMAND_H_
