#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the idcard tool with these arguments (already quoted as the shell
// needs), after the shell words in before (an assignment, a cd ... &&).
// Gives its exit code, 128 + N when signal N ended it, and in output what it
// printed on both streams; with stdoutTo, its standard output goes there and
// output holds its standard error alone.
inline int RunIdCard(const std::string& arguments, std::string& output,
                     const std::string& before = "",
                     const std::string& stdoutTo = "") {
  const std::filesystem::path capture =
      std::filesystem::temp_directory_path() /
      ("pyx-idcard-output-" + std::to_string(getpid()) + ".txt");
  const std::string streams =
      stdoutTo.empty() ? " >'" + capture.string() + "' 2>&1"
                       : " >'" + stdoutTo + "' 2>'" + capture.string() + "'";
  const std::string command =
      before + " '" + PYX_IDCARD_EXE + "' " + arguments + streams;
  const int status = std::system(command.c_str());
  std::ifstream in(capture);
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  std::filesystem::remove(capture);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_
