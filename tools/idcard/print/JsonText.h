#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_

#include <string>

// JSON's spelling of the tool's values, shared by the --json rows and the
// HTML report's data.
namespace json {

// JSON has no infinity nor NaN: such a value is null.
std::string Number(double value);

// text quoted, with quotes, backslashes and control characters escaped.
std::string String(const std::string& text);

}  // namespace json

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
