#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAG_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAG_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

#include "part/Command.h"
#include "run/options/OptionChecks.h"
#include "run/options/ToolOptions.h"

namespace idcard {

// One option of the tool's command line, as every command that takes it
// shows, checks and stores it. The help, the man page and the completions
// are all made from these (run/options/FlagTable.h).
struct Flag {
  // How many values it takes each time it is given.
  enum class Values {
    None,      // a switch
    One,       // the last one given is in force
    Repeated,  // one each time, all kept in their order
    Several,   // one or more after it
  };

  // What the flag does in some of the commands.
  struct Use {
    std::vector<Command> commands;
    std::string help;
    std::string defaultValue;  // in the help's words; empty: none stated

    // The help with its default: "... (default: 300)".
    std::string Text() const;
  };

  // Adds the flag to app, the option of command, storing into options;
  // name and help are the table's.
  using Bind = std::function<CLI::Option*(
      CLI::App* app, const std::string& name, const std::string& help,
      ToolOptions& options, Command command)>;

  std::string name;       // "--threads"
  std::string valueName;  // "N"; empty for a switch
  Values values = Values::None;
  ValueNeed need;  // what a value must be
  std::vector<Use> uses;
  Bind bind;

  // What the flag does in command; none where command does not take it.
  const Use* UseIn(Command command) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAG_H_
