#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_HELPFORMATTER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_HELPFORMATTER_H_

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

namespace idcard {

// The help of the tool and of each command, made from their options: the
// usage lines (one per form: an option that excludes others, as --merge
// does, starts a form of its own), the description, one line per option
// with its value's name, the commands, the exit status; every paragraph
// wrapped to 79 columns.
class HelpFormatter : public CLI::Formatter {
 public:
  // Words that follow the usage of command, which no option states (the
  // batch's "[-- JOB OPTIONS...]").
  void AddUsageTail(const CLI::App* command, const std::string& tail);

  // Each form of app's usage on one line, from the tool's name on; brief
  // forms say "[options]" in place of the options they may omit.
  std::vector<std::string> UsageLines(const CLI::App* app, bool brief) const;

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_group(
      std::string group, bool isPositional,
      std::vector<const CLI::Option*> options) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option(const CLI::Option* option,
                          bool isPositional) const override;
  std::string make_subcommands(const CLI::App* app,
                               CLI::AppFormatMode mode) const override;
  std::string make_subcommand(const CLI::App* command) const override;

 private:
  // The forms of app's usage, each its words from the tool's name on; a
  // brief form says "[options]" in place of the options it may omit.
  std::vector<std::vector<std::string>> Forms(const CLI::App* app,
                                              bool brief) const;
  // The form that own starts (none: the form without starter, the option
  // that starts another).
  std::vector<std::string> Form(const CLI::App* app, const CLI::Option* own,
                                const CLI::Option* starter, bool brief) const;

  std::map<const CLI::App*, std::string> myTails;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_HELPFORMATTER_H_
