#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_

#include <nlohmann/json.hpp>
#include <string>

namespace idcard {

// The tool's JSON read back as any reader would: true when text is one
// well-formed JSON value.
inline bool IsJson(const std::string& text) {
  return nlohmann::json::accept(text);
}

// text as JSON; a discarded value (is_discarded()) when it is not JSON.
inline nlohmann::json ParsedJson(const std::string& text) {
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
