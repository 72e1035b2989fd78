#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace idcard {

// The JSON the tool writes (the --json rows, the HTML report's data, the
// batch's results), in one library's spelling: members in the order they
// are put, numbers as the shortest text that reads back the same, a value
// that is not a finite number null.
using Json = nlohmann::ordered_json;

namespace json {

// value as text, pretty with indent spaces or on one line for -1. Bytes
// that are not UTF-8 (a name from a file in another encoding) become
// U+FFFD, so that the text is always JSON.
std::string Dump(const Json& value, int indent = -1);

// A point as an array of its three numbers.
Json Point(const std::array<double, 3>& at);

}  // namespace json

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_JSONTEXT_H_
