#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

// A minimal JSON reader: true when text is one well-formed JSON value.
class JsonSyntax {
 public:
  explicit JsonSyntax(const std::string& text) : myText(text) {}
  bool Valid() {
    Space();
    if (!Value()) return false;
    Space();
    return myAt == myText.size();
  }

 private:
  void Space() {
    while (myAt < myText.size() &&
           std::isspace(static_cast<unsigned char>(myText[myAt])))
      ++myAt;
  }
  bool Take(char c) {
    Space();
    if (myAt < myText.size() && myText[myAt] == c) return ++myAt, true;
    return false;
  }
  bool String() {
    if (!Take('"')) return false;
    while (myAt < myText.size() && myText[myAt] != '"')
      myAt += myText[myAt] == '\\' ? 2 : 1;
    return myAt++ < myText.size();
  }
  bool Sequence(char close, bool members) {
    if (Take(close)) return true;
    do {
      if (members && !(String() && Take(':'))) return false;
      if (!Value()) return false;
    } while (Take(','));
    return Take(close);
  }
  bool Value() {
    Space();
    if (myAt >= myText.size()) return false;
    const char c = myText[myAt];
    if (c == '{') return ++myAt, Sequence('}', true);
    if (c == '[') return ++myAt, Sequence(']', false);
    if (c == '"') return String();
    for (const char* word : {"true", "false", "null"}) {
      if (myText.compare(myAt, std::strlen(word), word) == 0)
        return myAt += std::strlen(word), true;
    }
    char* end = nullptr;
    std::strtod(myText.c_str() + myAt, &end);
    if (end == myText.c_str() + myAt) return false;
    myAt = static_cast<std::size_t>(end - myText.c_str());
    return true;
  }
  const std::string& myText;
  std::size_t myAt = 0;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
