#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CONSOLE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CONSOLE_H_

#include <string>

namespace idcard {

// What the tool says on its standard streams. A message is always one line:
// file and part names may hold anything, so their control characters are
// shown escaped.

// text with each control character written as an escape (\n, \t, \x1b...).
std::string Shown(const std::string& text);

// "idcard: FILE: TEXT" on standard error.
void Tell(const std::string& file, const std::string& text);

// Tells the cause of an error; gives the exit code of an error, 2.
int Fail(const std::string& file, const std::string& cause);

// True when everything written to standard output so far reached it.
bool StandardOutputWritten();

// Prints text (a help or the version) on standard output; gives the exit
// code: 0, or that of an error when it could not be written.
int PrintAlone(const std::string& text);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CONSOLE_H_
