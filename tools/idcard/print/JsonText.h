#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_

#include <string>

// Numbers and strings as JSON writes them, for every printer of the tool.

// The shortest text that reads back as value; JSON has no infinity nor NaN:
// such a value is null.
std::string JsonNumber(double value);

// text quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
