// The help of every command, the man page and the shells' completions all
// name the options that the flag table gives that command: they are made
// from it, and none may drop or add one.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "ToolRun.h"
#include "run/options/FlagTable.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

using Names = std::set<std::string>;

const Command kCommands[] = {Command::Card,  Command::Check, Command::Compare,
                             Command::Batch, Command::Stamp, Command::Policy};

// What the command is called in the help's usage, the page's section and
// the completions: the ID card form has no word of its own.
std::string Word(Command command) {
  return command == Command::Card ? "" : CommandName(command);
}

// The table's options of command, with the --help (and, for the tool
// itself, the --version) that CLI11 adds.
Names TableNames(Command command) {
  Names names = {"-h", "--help"};
  if (command == Command::Card) names.insert("--version");
  for (const Flag& flag : FlagTable()) {
    if (flag.UseIn(command) != nullptr) names.insert(flag.name);
  }
  return names;
}

// What each group of pattern matched in text, with roff's "\-" as "-".
Names Matches(const std::string& text, const std::string& pattern) {
  Names names;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
       it != std::sregex_iterator(); ++it) {
    for (std::size_t group = 1; group < it->size(); ++group) {
      if ((*it)[group].matched)
        names.insert(
            std::regex_replace((*it)[group].str(), std::regex(R"(\\-)"), "-"));
    }
  }
  return names;
}

// text from the line that starts with from to the next that starts with
// to (or its end).
std::string Between(const std::string& text, const std::string& from,
                    const std::string& to) {
  const std::size_t start = text.find("\n" + from);
  EXPECT_NE(start, std::string::npos) << from;
  if (start == std::string::npos) return "";
  const std::size_t end = text.find("\n" + to, start + 1);
  return text.substr(start, end == std::string::npos ? end : end - start);
}

Names HelpNames(Command command) {
  std::string help;
  EXPECT_EQ(RunIdCard(Word(command) + " --help", help), 0) << help;
  // Each option's line: "  -h, --help", "  --out DIR".
  return Matches(help, R"((?:^|\n)  (-[a-z]|--[a-z-]+)(?:, (--[a-z-]+))?)");
}

}  // namespace

TEST(OptionLists, HelpManPageAndCompletionsNameTheTableOptionsOfEachCommand) {
  const std::string page = ReadFileBytes(PYX_IDCARD_MAN);
  const std::string bash = ReadFileBytes(PYX_IDCARD_BASH);
  const std::string zsh = ReadFileBytes(PYX_IDCARD_ZSH);
  ASSERT_EQ(page.rfind(".TH IDCARD 1 ", 0), 0U) << page.substr(0, 80);
  ASSERT_EQ(zsh.rfind("#compdef idcard\n", 0), 0U);
  for (const Command command : kCommands) {
    const std::string word = Word(command);
    SCOPED_TRACE(CommandName(command));
    const Names table = TableNames(command);
    EXPECT_EQ(HelpNames(command), table);
    // The page's option heads, "\fB\-\-out\fR \fIDIR\fR", after a .TP.
    const std::string section =
        word.empty() ? Between(page, ".SH OPTIONS", ".SH COMMANDS")
                     : Between(page, ".SS " + word + "\n", ".S");
    EXPECT_EQ(Matches(section, R"(\\fB((?:\\-)+[a-z\\-]+)\\fR)"), table);
    // bash: the flags of the command's case; zsh: its function's argument definitions.
    const std::string flags =
        "\n    " + (word.empty() ? "*" : word) + ")\n      flags=\"";
    const std::size_t start = bash.find(flags);
    ASSERT_NE(start, std::string::npos) << flags;
    const std::size_t end = bash.find('"', start + flags.size());
    EXPECT_EQ(Matches(bash.substr(start + flags.size() - 1,
                                  end - start - flags.size() + 1),
                      R"((?:"| )(--?[a-z-]+))"),
              table);
    const std::string function =
        Between(zsh, "_idcard_" + (word.empty() ? "part" : word) + "() {", "}");
    EXPECT_EQ(Matches(function, R"('\*?(--?[a-z-]+)\[)"), table);
  }
}

// The table gives no command an option twice, and every option to some.
TEST(OptionLists, EachOptionOfACommandIsDefinedOnce) {
  for (const Command command : kCommands) {
    std::map<std::string, int> uses;
    for (const Flag& flag : FlagTable()) {
      if (flag.UseIn(command) != nullptr) ++uses[flag.name];
    }
    for (const auto& [name, count] : uses)
      EXPECT_EQ(count, 1) << CommandName(command) << " " << name;
  }
  for (const Flag& flag : FlagTable()) {
    EXPECT_FALSE(flag.uses.empty()) << flag.name;
    EXPECT_EQ(flag.valueName.empty(), flag.values == Flag::Values::None)
        << flag.name;
  }
}

}  // namespace idcard
