#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_CARDOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_CARDOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "part/ReadOptions.h"

namespace idcard {

// idcard [PART.step] [--out DIR] [--list] [--quality] [--html FILE] [--threads
// N]
//        [--search-path DIR]...
struct CardOptions {
  std::string file;     // the part, or the built-in sample's
  bool sample = false;  // no file was given: the built-in sample is read
  std::filesystem::path out = ".";
  bool list = false;     // the console listing too
  bool quality = false;  // each element carries its quality findings
  std::optional<std::filesystem::path> html;  // the HTML report's file
  ReadOptions read;
  std::vector<std::string> arguments;  // the command line, for the audit
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_CARDOPTIONS_H_
