#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_MANPAGE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_MANPAGE_H_

#include <CLI/CLI.hpp>
#include <string>

#include "run/options/HelpFormatter.h"

namespace idcard {

// The page idcard(1), in roff, from the tool's command line as it reads it
// (tool, its commands and their options, with the usage that formatter
// makes): what every --help says, in one page.
std::string ManPage(const CLI::App& tool, const HelpFormatter& formatter);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_MANPAGE_H_
