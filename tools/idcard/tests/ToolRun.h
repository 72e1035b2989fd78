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
// needs); gives its exit code, and what it printed, both streams, in output.
inline int RunIdCard(const std::string& arguments, std::string& output) {
  const std::filesystem::path capture =
      std::filesystem::temp_directory_path() /
      ("pyx-idcard-output-" + std::to_string(getpid()) + ".txt");
  const std::string command = std::string("'") + PYX_IDCARD_EXE + "' " +
                              arguments + " >'" + capture.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(capture);
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  std::filesystem::remove(capture);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_TOOLRUN_H_
