/*
 * Builds the bash and zsh completion scripts as text from the CLI11 description of the tool, so
 * they follow the options and commands that the tool itself reads. Both builders walk the tool and
 * its subcommands, list each option by its names, and choose how to complete its value from the
 * type name given to it. The bash script holds lists of names and decides at run time from the
 * word before the cursor, while the zsh script hands one specification per name to _arguments.
 * Nothing is printed here: the caller gets the whole script.
 */
#include "run/options/Completions.h"

#include <vector>

namespace idcard {

namespace {

// What an option's value is completed with.
enum class ValueKind { None, Folder, File, Other };

// The match is exact, so an option has to be given the type name DIR or FILE to complete paths. An
// empty name means a switch; any other name is a value that gets no suggestions.
ValueKind KindOf(const CLI::Option* option) {
  const std::string& value = option->get_type_name();
  if (value.empty()) return ValueKind::None;
  if (value == "DIR") return ValueKind::Folder;
  if (value == "FILE") return ValueKind::File;
  return ValueKind::Other;
}

// Each name an option goes by: "-h", "--help".
std::vector<std::string> NamesOf(const CLI::Option* option) {
  std::vector<std::string> names;
  for (const std::string& s : option->get_snames()) names.push_back("-" + s);
  for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
  return names;
}

// Positional arguments are left out because they have no dashed name to offer; the scripts
// complete those as files.
std::vector<const CLI::Option*> Flags(const CLI::App& app) {
  return app.get_options(
      [](const CLI::Option* option) { return option->nonpositional(); });
}

// The names of app's options whose value is of kind, or of all its
// options, parted by spaces.
std::string NameList(const CLI::App& app, bool all, ValueKind kind) {
  // With all set, kind is ignored. When no option matches, the list is empty and the script's test
  // against it fails.
  std::string list;
  for (const CLI::Option* option : Flags(app)) {
    if (!all && KindOf(option) != kind) continue;
    for (const std::string& name : NamesOf(option))
      list += (list.empty() ? "" : " ") + name;
  }
  return list;
}

// One arm of the script's case statement. A switch appears in flags alone, so the word after it is
// completed as if no option came before; the other three lists name the options that take a value.
std::string BashCase(const std::string& pattern, const CLI::App& app) {
  return "    " + pattern + ")\n      flags=\"" +
         NameList(app, true, ValueKind::None) + "\"\n      folders=\"" +
         NameList(app, false, ValueKind::Folder) + "\"\n      files=\"" +
         NameList(app, false, ValueKind::File) + "\"\n      values=\"" +
         NameList(app, false, ValueKind::Other) + "\" ;;\n";
}

// text inside a zsh single-quoted word: the quote closed and opened again
// around an escaped one, brackets escaped (an option's [description] ends
// at one), and colons where they part a name from its description.
std::string ZshWords(const std::string& text, bool colons) {
  std::string out;
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      // The backslash is escaped too, or one in the text would be taken as an escape. With colons
      // set, "a:b [c]" becomes "a\:b \[c\]".
      if (c == '[' || c == ']' || c == '\\' || (colons && c == ':'))
        out += '\\';
      out += c;
    }
  }
  return out;
}

// An option --out of type DIR described as "the folder" gives '--out[the folder]:DIR:_files -/',
// where -/ limits the files to folders.
std::string ZshArgument(const CLI::Option* option, const std::string& name) {
  std::string argument = "'";
  const bool repeated =
      option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
  // The star lets zsh offer the option again after it was used; without it, an option is offered
  // once.
  if (repeated) argument += "*";
  argument += name + "[" + ZshWords(option->get_description(), false) + "]";
  switch (KindOf(option)) {
    case ValueKind::None:
      break;
    case ValueKind::Folder:
      argument += ":" + option->get_type_name() + ":_files -/";
      break;
    case ValueKind::File:
      argument += ":" + option->get_type_name() + ":_files";
      break;
    case ValueKind::Other:
      // The action is a single space: zsh shows the value's name as a message and suggests
      // nothing.
      argument += ":" + ZshWords(option->get_type_name(), true) + ": ";
      break;
  }
  return argument + "'";
}

// In _arguments, -s allows single-letter options to be joined in one word and -S stops offering
// options after --. Each specification brings its own line continuation in front, so the last line
// ends without one.
std::string ZshFunction(const std::string& function, const CLI::App& app) {
  std::string out = function + "() {\n  _arguments -s -S";
  for (const CLI::Option* option : Flags(app)) {
    for (const std::string& name : NamesOf(option))
      out += " \\\n    " + ZshArgument(option, name);
  }
  // The star takes all remaining words as files, however many the command reads. A command without
  // positional arguments gets no such line.
  if (!app.get_options([](const CLI::Option* o) { return o->get_positional(); })
           .empty())
    out += " \\\n    '*:file:_files'";
  return out + "\n}\n\n";
}

}  // namespace

std::string BashCompletion(const CLI::App& tool) {
  std::string commands, cases;
  // The empty filter makes CLI11 give every subcommand; the call without an argument would give
  // only those parsed, and none are when the script is generated.
  for (const CLI::App* command : tool.get_subcommands({})) {
    commands += (commands.empty() ? "" : " ") + command->get_name();
    cases += BashCase(command->get_name(), *command);
  }
  std::string pattern = commands;
  // The same names serve as a case pattern: "check compare" becomes "check|compare".
  for (char& c : pattern) c = c == ' ' ? '|' : c;
  // The script takes the first command name before the cursor, and the "*" arm, with the tool's
  // own options, has to come last because bash runs the first arm that matches. The lists and
  // $prev are padded with spaces so that only a whole name matches.
  return "# bash completion of idcard, made by idcard --generate "
         "complete-bash\n"
         "_idcard() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} "
         "prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local command='' word flags folders files values\n"
         "  for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
         "    case $word in\n"
         "      " +
         pattern +
         ") command=$word; break ;;\n"
         "    esac\n"
         "  done\n"
         "  case $command in\n" +
         cases + BashCase("*", tool) +
         "  esac\n"
         "  if [[ \" $folders \" == *\" $prev \"* ]]; then\n"
         "    COMPREPLY=($(compgen -d -- \"$cur\"))\n"
         "  elif [[ \" $files \" == *\" $prev \"* ]]; then\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  elif [[ \" $values \" == *\" $prev \"* ]]; then\n"
         "    COMPREPLY=()\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$flags\" -- \"$cur\"))\n"
         "  elif [[ -z $command ]]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         commands +
         "\" -- \"$cur\") $(compgen -f -- \"$cur\"))\n"
         "  else\n"
         "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _idcard idcard\n";
}

std::string ZshCompletion(const CLI::App& tool) {
  std::string out =
      "#compdef idcard\n"
      "# zsh completion of idcard, made by idcard --generate complete-zsh\n\n" +
      ZshFunction("_idcard_part", tool);
  // Each entry is 'name:description', so colons within the description are escaped to leave the
  // first one as the divider.
  std::string described;
  for (const CLI::App* command : tool.get_subcommands({})) {
    out += ZshFunction("_idcard_" + command->get_name(), *command);
    described += "\n    '" + command->get_name() + ":" +
                 ZshWords(command->get_description(), true) + "'";
  }
  // For "idcard check pa", CURRENT is 3 and the second word is a known command. Shifting the words
  // and lowering CURRENT to 2 makes _arguments see "check pa" as a command line of its own. The
  // call at the end is needed because zsh runs the file's body as the completion function on first
  // use.
  return out +
         "_idcard() {\n"
         "  local -a commands=(" +
         described +
         "\n  )\n"
         "  if (( CURRENT > 2 )) && (( ${commands[(I)${words[2]}:*]} )); then\n"
         "    local command=${words[2]}\n"
         "    shift words\n"
         "    (( CURRENT-- ))\n"
         "    _idcard_$command\n"
         "  elif (( CURRENT == 2 )) && [[ ${words[2]} != -* ]]; then\n"
         "    _describe -t commands command commands\n"
         "    _files\n"
         "  else\n"
         "    _idcard_part\n"
         "  fi\n"
         "}\n\n"
         "_idcard \"$@\"\n";
}

}  // namespace idcard
