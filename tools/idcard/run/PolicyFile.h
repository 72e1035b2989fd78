#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYFILE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYFILE_H_

#include <string>

#include "judge/policy/Policy.h"

namespace idcard {

// Reads a policy file, TOML or JSON (by its extension, .toml or .json, else
// by its first character), into policy: one table per kind, with a warning
// level, a failure level or both, each a number (relative) or a text with
// its unit:
//
//   [area]
//   warning = 1e-4
//   failure = "0.2%"
//   [centroid]
//   failure = "0.05mm"
//
// The levels it sets come from the file; the others keep theirs. False,
// with the cause in error ("line 3: unknown kind 'volum' ..."), where the
// file cannot be read or is no policy; policy is then as it was.
bool ReadPolicyFile(const std::string& path, Policy& policy,
                    std::string& error);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_POLICYFILE_H_
