#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_STEPRECORDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_STEPRECORDS_H_

#include <string>

namespace idcard {

// Records of a STEP file's text, found and damaged by the tests.

// The first record of type (as "= TYPE(" or "=TYPE(" spells it): where
// its "(" opens, and its number; npos when the text holds none.
inline std::size_t RecordOf(const std::string& text, const std::string& type,
                            std::string& number) {
  for (std::size_t at = text.find(type + "("); at != std::string::npos;
       at = text.find(type + "(", at + 1)) {
    std::size_t before = at;
    while (before > 0 && text[before - 1] == ' ') --before;
    if (before == 0 || text[before - 1] != '=') continue;
    const std::size_t hash = text.rfind('#', before);
    number = text.substr(hash, text.find_first_of(" =", hash) - hash);
    return at + type.size();
  }
  return std::string::npos;
}

// The text with the first record of type broken where its arguments open,
// so that the reader fails on it; number gets its "#N". Empty when the text
// holds no such record.
inline std::string BrokenRecord(const std::string& text,
                                const std::string& type, std::string& number) {
  const std::size_t at = RecordOf(text, type, number);
  if (at == std::string::npos) return "";
  return text.substr(0, at + 1) + "#(" + text.substr(at + 1);
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_STEPRECORDS_H_
