#include "run/options/ManPage.h"

#include <vector>

#ifndef PYX_VERSION
#define PYX_VERSION "0"
#endif

namespace idcard {

namespace {

// text with roff's special characters escaped: a backslash, a hyphen (a
// minus in an option's name), and a period or quote that would start a
// request at a line's start.
std::string Roff(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n'))
        out += "\\&";
      out += c;
    }
  }
  return out;
}

// The paragraphs of text (parted by an empty line), each one line.
std::string Paragraphs(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\n\n", from);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(from, end - from);
    for (char& c : paragraph) c = c == '\n' ? ' ' : c;
    out += ".PP\n" + Roff(paragraph) + "\n";
    from = end + 2;
  }
  return out;
}

// "\fB\-h\fR, \fB\-\-help\fR" and the value's name: "\fB\-\-out\fR \fIDIR\fR".
std::string OptionHead(const CLI::Option* option) {
  std::vector<std::string> names;
  for (const std::string& s : option->get_snames()) names.push_back("-" + s);
  for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
  std::string head;
  for (const std::string& name : names)
    head += (head.empty() ? "" : ", ") + ("\\fB" + Roff(name) + "\\fR");
  if (!option->get_type_name().empty())
    head += " \\fI" + Roff(option->get_type_name()) + "\\fR" +
            (option->get_expected_max() > 1 ? "..." : "");
  return head;
}

std::string Options(const CLI::App& app) {
  std::string out;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional()) continue;
    out += ".TP\n" + OptionHead(option) + "\n" +
           Roff(option->get_description()) + "\n";
  }
  return out;
}

// Each form filled on its lines, those after its first indented.
std::string Usage(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += ".HP 4\n" + Roff(line) + "\n";
  return out;
}

}  // namespace

std::string ManPage(const CLI::App& tool, const HelpFormatter& formatter) {
  std::vector<std::string> synopsis = formatter.UsageLines(&tool, false);
  const std::vector<const CLI::App*> commands = tool.get_subcommands({});
  for (const CLI::App* command : commands) {
    for (const std::string& line : formatter.UsageLines(command, true))
      synopsis.push_back(line);
  }
  std::string page =
      ".TH IDCARD 1 \"\" \"idcard " PYX_VERSION
      "\" \"User Commands\"\n"
      // Options and file names are neither broken nor stretched.
      ".nh\n.ad l\n"
      ".SH NAME\n"
      "idcard \\- the ID card of a STEP part, and the checks that show a part "
      "survived a translation\n"
      ".SH SYNOPSIS\n" +
      Usage(synopsis) + ".SH DESCRIPTION\n" +
      Paragraphs(tool.get_description()) + ".SH OPTIONS\n" + Options(tool) +
      ".SH COMMANDS\n";
  for (const CLI::App* command : commands) {
    page += ".SS " + Roff(command->get_name()) + "\n" +
            Usage(formatter.UsageLines(command, false)) +
            Paragraphs(command->get_description()) + Options(*command) +
            Paragraphs(command->get_footer());
  }
  return page + ".SH EXIT STATUS\n" + Paragraphs(tool.get_footer());
}

}  // namespace idcard
