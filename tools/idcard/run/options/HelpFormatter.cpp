#include "run/options/HelpFormatter.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace idcard {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kColumn = 24;  // where an option's description starts

// words in lines of at most width, the first after first, the others after
// indent.
std::string WrappedWords(const std::vector<std::string>& words,
                         std::size_t width, const std::string& first,
                         const std::string& indent) {
  std::string out = first;
  std::size_t line = first.size();
  bool empty = true;
  for (const std::string& word : words) {
    if (!empty && line + 1 + word.size() > width) {
      out += "\n" + indent;
      line = indent.size();
      empty = true;
    }
    out += (empty ? "" : " ") + word;
    line += (empty ? 0 : 1) + word.size();
    empty = false;
  }
  return out + "\n";
}

// text wrapped as WrappedWords does, each of its paragraphs (parted by an
// empty line) after the first on lines of their own.
std::string Wrapped(const std::string& text, std::size_t width,
                    const std::string& first, const std::string& indent) {
  std::string out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find("\n\n", from);
    if (end == std::string::npos) end = text.size();
    std::istringstream paragraph(text.substr(from, end - from));
    std::vector<std::string> words;
    for (std::string word; paragraph >> word;) words.push_back(word);
    out += (out.empty() ? "" : "\n") +
           WrappedWords(words, width, out.empty() ? first : indent, indent);
    from = end + 2;
  }
  return out;
}

// " N", " DIR..." after an option that takes a value; empty after a flag.
std::string ValueWords(const CLI::Option* option) {
  if (option->get_type_name().empty()) return "";
  return " " + option->get_type_name() +
         (option->get_expected_max() > 1 ? "..." : "");
}

// The options a usage shows: all but the help and the version.
std::vector<const CLI::Option*> UsageOptions(const CLI::App* app) {
  return app->get_options([app](const CLI::Option* option) {
    return option != app->get_help_ptr() && option != app->get_version_ptr() &&
           option->nonpositional();
  });
}

bool Holds(const std::set<CLI::Option*>& options, const CLI::Option* option) {
  return std::any_of(options.begin(), options.end(),
                     [option](const CLI::Option* o) { return o == option; });
}

bool Excluded(const CLI::Option* option, const CLI::Option* by) {
  return Holds(by->get_excludes(), option);
}

// Whether a form must have option: it is required, or a positional there
// needs it (batch's MANIFEST needs --out).
bool Needed(const CLI::Option* option,
            const std::vector<const CLI::Option*>& positionals) {
  return option->get_required() ||
         std::any_of(positionals.begin(), positionals.end(),
                     [option](const CLI::Option* positional) {
                       return Holds(positional->get_needs(), option);
                     });
}

std::string UsageWord(const CLI::Option* option, bool needed) {
  const std::string word = option->get_name(false, true) + ValueWords(option);
  return needed ? word : "[" + word + "]";
}

std::string PositionalWord(const CLI::Option* positional, bool needed) {
  const std::string name = positional->get_name(true, false);
  return needed ? name : "[" + name + "]";
}

// The option that starts a form of its own: the one that excludes the
// most (each option it excludes excludes it too).
const CLI::Option* FormStarter(const std::vector<const CLI::Option*>& options) {
  const CLI::Option* starter = nullptr;
  for (const CLI::Option* option : options) {
    if (option->get_excludes().size() >
        (starter ? starter->get_excludes().size() : 1))
      starter = option;
  }
  return starter;
}

}  // namespace

void HelpFormatter::AddUsageTail(const CLI::App* command,
                                 const std::string& tail) {
  myTails[command] = tail;
}

std::vector<std::string> HelpFormatter::UsageLines(const CLI::App* app,
                                                   bool brief) const {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& words : Forms(app, brief)) {
    std::string line;
    for (const std::string& word : words)
      line += (line.empty() ? "" : " ") + word;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> HelpFormatter::Form(const CLI::App* app,
                                             const CLI::Option* own,
                                             const CLI::Option* starter,
                                             bool brief) const {
  std::vector<std::string> words;
  for (const CLI::App* a = app; a != nullptr; a = a->get_parent())
    words.insert(words.begin(), a->get_name());
  std::vector<const CLI::Option*> positionals;
  for (const CLI::Option* p : app->get_options(
           [](const CLI::Option* o) { return o->get_positional(); })) {
    if (own != nullptr && Excluded(p, own)) continue;
    positionals.push_back(p);
    // What the other form leaves out, this one needs.
    const bool needed =
        p->get_required() || (starter != nullptr && Excluded(p, starter));
    words.push_back(PositionalWord(p, needed));
  }
  if (own != nullptr) words.push_back(UsageWord(own, true));
  bool more = false;
  for (const CLI::Option* o : UsageOptions(app)) {
    if (o == starter || (own != nullptr && Excluded(o, own))) continue;
    const bool needed = Needed(o, positionals);
    more = more || (brief && !needed);
    if (!brief || needed) words.push_back(UsageWord(o, needed));
  }
  if (more) words.push_back("[options]");
  const auto tail = myTails.find(app);
  if (own == nullptr && tail != myTails.end()) words.push_back(tail->second);
  return words;
}

std::vector<std::vector<std::string>> HelpFormatter::Forms(const CLI::App* app,
                                                           bool brief) const {
  const CLI::Option* const starter = FormStarter(UsageOptions(app));
  std::vector<std::vector<std::string>> forms = {
      Form(app, nullptr, starter, brief)};
  if (starter != nullptr) forms.push_back(Form(app, starter, starter, brief));
  return forms;
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string) const {
  std::vector<std::vector<std::string>> forms = Forms(app, false);
  for (const CLI::App* command : app->get_subcommands({})) {
    for (auto& form : Forms(command, true)) forms.push_back(form);
  }
  std::string usage;
  for (std::size_t f = 0; f < forms.size(); ++f) {
    // The command's name and positionals on the first line, the options
    // wrapped under the first of them.
    const std::vector<std::string>& words = forms[f];
    std::string start = f == 0 ? "usage:" : "      ";
    std::size_t w = 0;
    for (; w < words.size() && words[w][0] != '[' && words[w][0] != '-'; ++w)
      start += " " + words[w];
    usage +=
        WrappedWords({words.begin() + static_cast<long>(w), words.end()},
                     kWidth, start + " ", std::string(start.size() + 1, ' '));
  }
  return usage;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
  std::string help = make_usage(app, name);
  help += "\n" + Wrapped(app->get_description(), kWidth, "", "");
  help += make_groups(app, mode);
  help += make_subcommands(app, mode);
  if (!app->get_footer().empty())
    help += "\n" + Wrapped(app->get_footer(), kWidth, "", "");
  return help;
}

std::string HelpFormatter::make_group(
    std::string, bool, std::vector<const CLI::Option*> options) const {
  std::string group = "\n";
  for (const CLI::Option* option : options) group += make_option(option, false);
  return group;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  return ValueWords(option);
}

std::string HelpFormatter::make_option(const CLI::Option* option,
                                       bool isPositional) const {
  // "-h, --help" where CLI11 writes "-h,--help".
  std::string name = "  " +
                     CLI::detail::find_and_replace(
                         make_option_name(option, isPositional), ",", ", ") +
                     make_option_opts(option);
  const std::string indent(kColumn, ' ');
  if (name.size() + 1 > kColumn)
    return name + "\n" +
           Wrapped(option->get_description(), kWidth, indent, indent);
  name.resize(kColumn, ' ');
  return Wrapped(option->get_description(), kWidth, name, indent);
}

std::string HelpFormatter::make_subcommands(const CLI::App* app,
                                            CLI::AppFormatMode) const {
  const std::vector<const CLI::App*> commands = app->get_subcommands({});
  if (commands.empty()) return "";
  std::string list = "\ncommands (" + app->get_name() +
                     " COMMAND --help for their options):\n";
  for (const CLI::App* command : commands) list += make_subcommand(command);
  return list;
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  std::string name = "  " + command->get_name();
  name.resize(std::max(kColumn, name.size() + 1), ' ');
  return Wrapped(command->get_description(), kWidth, name,
                 std::string(kColumn, ' '));
}

}  // namespace idcard
