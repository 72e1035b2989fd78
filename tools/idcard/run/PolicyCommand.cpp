/*
 * Resolves the policy the options choose and prints its table, or fails under the policy file's
 * name.
 */
#include "run/PolicyCommand.h"

#include <string>

#include "print/Console.h"
#include "print/PolicyTable.h"

namespace idcard {

int RunPolicyCommand(const PolicyOptions& options) {
  Policy policy;
  std::string error;
  if (!options.Chosen(policy, error)) return Fail(options.file, error);
  return PrintAlone(PolicyTable(policy));
}

}  // namespace idcard
