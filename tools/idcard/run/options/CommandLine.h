#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMMANDLINE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMMANDLINE_H_

#include <optional>

#include "run/options/ToolOptions.h"

namespace idcard {

// Reads the tool's command line, every command's, into options. Gives
// nothing when the run goes on; else the exit status of a run that is
// over: 0 after a help or the version on standard output, 2 after a
// refusal, one line and a hint to --help on standard error.
std::optional<int> ReadCommandLine(int argc, char** argv, ToolOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMMANDLINE_H_
