#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_POLICYOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_POLICYOPTIONS_H_

#include <string>
#include <vector>

#include "judge/policy/Policy.h"

namespace idcard {

// What check, compare and policy are told of the policy: --policy FILE, and
// the levels the command line sets (--tol, --warn, and --rel-tol,
// --centroid-tol, --shape-tol), in the order they apply.
struct PolicyOptions {
  // One level set on the command line.
  struct Setting {
    ToleranceKind kind;
    bool warning;  // else the failure level
    ToleranceBound bound;
  };

  std::string file;  // empty: none
  // --rel-tol, --centroid-tol and --shape-tol: failure levels, applied
  // before --tol and --warn, which name their kind.
  std::vector<Setting> older;
  std::vector<Setting> settings;  // --tol and --warn, in their order

  // The setting "KIND=VALUE" gives (--warn's where warning, else --tol's);
  // false, with the cause in error, where it names no kind or its value is
  // no level of that kind.
  static bool ReadSetting(const std::string& text, bool warning,
                          Setting& setting, std::string& error);

  // The policy in force: the defaults, the file's levels over them, the
  // command line's over those. False, with the cause in error, where the
  // file cannot be read or is malformed.
  bool Chosen(Policy& policy, std::string& error) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_POLICYOPTIONS_H_
