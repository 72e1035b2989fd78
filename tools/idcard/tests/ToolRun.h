#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace idcard {

// Runs the program tool with these arguments (already quoted as the shell
// needs), after the shell words in before (an assignment, a cd ... &&).
// Gives its exit code, 128 + N when signal N ended it, and in output what it
// printed on both streams; with stdoutTo, its standard output goes there and
// output holds its standard error alone.
inline int RunTool(const std::string& tool, const std::string& arguments,
                   std::string& output, const std::string& before = "",
                   const std::string& stdoutTo = "") {
  const std::filesystem::path capture =
      std::filesystem::temp_directory_path() /
      ("pyx-idcard-output-" + std::to_string(getpid()) + ".txt");
  const std::string streams =
      stdoutTo.empty() ? " >'" + capture.string() + "' 2>&1"
                       : " >'" + stdoutTo + "' 2>'" + capture.string() + "'";
  const std::string command = before + " '" + tool + "' " + arguments + streams;
  const int status = std::system(command.c_str());
  std::ifstream in(capture);
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  std::filesystem::remove(capture);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The idcard the tests run: the tool with its test hooks (part/TestFault.h).
inline int RunIdCard(const std::string& arguments, std::string& output,
                     const std::string& before = "",
                     const std::string& stdoutTo = "") {
  return RunTool(PYX_IDCARD_EXE, arguments, output, before, stdoutTo);
}

// What a check or compare printed less its audit trail, which names the
// command line and the date: the text table's "audit:" and "input:" lines,
// and "part file:" lines, or the JSON's last member, "audit". What runs with
// other options gives alike is then the same text.
inline std::string WithoutAudit(const std::string& output) {
  const std::string member = ",\n  \"audit\": {";
  const std::size_t json = output.rfind(member);
  if (json != std::string::npos) {
    const std::size_t end = output.rfind("\n}");
    return output.substr(0, json) + output.substr(end);
  }
  std::istringstream lines(output);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("audit: ", 0) != 0 && line.rfind("input: ", 0) != 0 &&
        line.rfind("part file: ", 0) != 0)
      kept += line + "\n";
  }
  return kept;
}

// A path quoted for the shell.
inline std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

inline void WriteBytes(const std::filesystem::path& path,
                       const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry under folder, as paths relative to it: what a run left.
inline std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> entries;
  if (!std::filesystem::exists(folder)) return entries;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder))
    entries.insert(std::filesystem::relative(entry.path(), folder).string());
  return entries;
}

inline int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_
