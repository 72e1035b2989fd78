#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMPLETIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMPLETIONS_H_

#include <CLI/CLI.hpp>
#include <string>

namespace idcard {

// The shells' completions of the tool, from its command line as it reads
// it: the commands, each one's options, and for an option's value the
// folders (DIR) or files (FILE) there are.

// For bash: a script that defines _idcard and names it for idcard.
std::string BashCompletion(const CLI::App& tool);

// For zsh: the _idcard function file (#compdef idcard).
std::string ZshCompletion(const CLI::App& tool);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_COMPLETIONS_H_
