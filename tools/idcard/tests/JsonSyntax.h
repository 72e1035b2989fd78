#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

// A minimal JSON reader: true when text is one well-formed JSON value.
class JsonSyntax {
 public:
  explicit JsonSyntax(const std::string& text) : _Text(text) {}
  bool Valid() {
    Space();
    if (!Value()) return false;
    Space();
    return _At == _Text.size();
  }

 private:
  void Space() {
    while (_At < _Text.size() &&
           std::isspace(static_cast<unsigned char>(_Text[_At])))
      ++_At;
  }
  bool Take(char c) {
    Space();
    if (_At < _Text.size() && _Text[_At] == c) return ++_At, true;
    return false;
  }
  bool String() {
    if (!Take('"')) return false;
    while (_At < _Text.size() && _Text[_At] != '"')
      _At += _Text[_At] == '\\' ? 2 : 1;
    return _At++ < _Text.size();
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
    if (_At >= _Text.size()) return false;
    const char c = _Text[_At];
    if (c == '{') return ++_At, Sequence('}', true);
    if (c == '[') return ++_At, Sequence(']', false);
    if (c == '"') return String();
    for (const char* word : {"true", "false", "null"}) {
      if (_Text.compare(_At, std::strlen(word), word) == 0)
        return _At += std::strlen(word), true;
    }
    char* end = nullptr;
    std::strtod(_Text.c_str() + _At, &end);
    if (end == _Text.c_str() + _At) return false;
    _At = static_cast<std::size_t>(end - _Text.c_str());
    return true;
  }
  const std::string& _Text;
  std::size_t _At = 0;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_JSONSYNTAX_H_
