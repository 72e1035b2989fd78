#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_VERDICTOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_VERDICTOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "part/ReadOptions.h"
#include "run/options/PolicyOptions.h"

namespace idcard {

// idcard check PART.step and idcard compare BEFORE.step AFTER.step, and
// their options.
struct VerdictOptions {
  std::vector<std::string> files;  // one to check, before and after
  PolicyOptions policy;
  bool strict = false;  // a row that warns fails the exit status too
  bool json = false;
  bool shape = false;              // compare: the shape rows too
  bool requireProperties = false;  // check: nothing to check fails
  bool quality = false;  // the quality rows too (judge/quality/QualityRows.h)
  std::optional<std::filesystem::path> html;  // the HTML report's file
  // The rows for a CI server: JUnit XML, and CSV.
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> csv;
  ReadOptions read;
  std::vector<std::string> arguments;  // the command line, for the audit
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_VERDICTOPTIONS_H_
