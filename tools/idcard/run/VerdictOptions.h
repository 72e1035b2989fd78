#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "judge/Tolerances.h"
#include "run/ReadTimeout.h"

// idcard check PART.step and idcard compare BEFORE.step AFTER.step, and
// their options.
struct VerdictOptions {
  std::vector<std::string> files;  // one to check, before and after
  Tolerances tolerances;
  bool json = false;
  bool shape = false;                         // compare: the shape rows too
  bool requireProperties = false;             // check: nothing to check fails
  std::optional<std::filesystem::path> html;  // the HTML report's file
  // The rows for a CI server: JUnit XML, and CSV.
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> csv;
  std::optional<int> threads;                // none: every core
  double readTimeout = kDefaultReadTimeout;  // seconds a file's read may take
  // Where to look, in this order, for the part files of an assembly that
  // are not beside it.
  std::vector<std::filesystem::path> searchPaths;
  std::vector<std::string> arguments;  // the command line, for the audit
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTOPTIONS_H_
