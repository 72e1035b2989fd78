#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_STAMPOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_STAMPOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "part/ReadOptions.h"

namespace idcard {

// idcard stamp IN.step OUT.step and its options.
struct StampOptions {
  std::vector<std::string> files;  // IN and OUT
  bool check = false;              // read OUT back and check it
  bool replace = false;  // write anew the validation properties IN has
  bool json = false;     // with check: its rows as JSON
  // With check: its rows for a CI server, as JUnit XML and as CSV.
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> csv;
  ReadOptions read;  // no search paths: a stamp refuses external files
  std::vector<std::string> arguments;  // the command line, for check
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_STAMPOPTIONS_H_
