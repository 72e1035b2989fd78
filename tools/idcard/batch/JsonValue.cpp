/*
 * Turns a JSON text into a tree of JsonValue nodes in one pass from left to right, and looks up
 * members in the result. Parse hands the caller's value to a Reader, whose Read picks a branch by
 * the first byte and is called again for each array item and object member. The methods share one
 * position, myAt, which only moves forward, so after a failure the value keeps what was filled in
 * up to there.
 */
#include "batch/JsonValue.h"

#include <cstdlib>
#include <cstring>

namespace {

// A recursive-descent reader over one text; each Read gives false at the
// first byte that is not JSON.
class Reader {
 public:
  explicit Reader(const std::string& text) : myText(text) {}

  bool ReadWhole(JsonValue& value) {
    // The comma operator skips trailing blanks before the end is tested; "1 2" is refused, as the
    // 2 is left over.
    return Read(value, 0) && (SkipSpace(), myAt == myText.size());
  }

 private:
  // Bounds the recursion, and so the call stack: the outermost value has depth 0, and one at depth
  // 65 is refused.
  static constexpr int kDeepest = 64;

  void SkipSpace() {
    // strchr also matches the null that ends its list, so a null byte in the text needs its own
    // test.
    while (myAt < myText.size() && std::strchr(" \t\r\n", myText[myAt]) &&
           myText[myAt] != '\0')
      ++myAt;
  }

  bool Take(char c) {
    SkipSpace();
    if (myAt >= myText.size() || myText[myAt] != c) return false;
    ++myAt;
    return true;
  }

  bool TakeWord(const char* word) {
    const std::size_t length = std::strlen(word);
    if (myText.compare(myAt, length, word) != 0) return false;
    myAt += length;
    return true;
  }

  bool Read(JsonValue& value, int depth) {
    SkipSpace();
    if (myAt >= myText.size() || depth > kDeepest) return false;
    const char c = myText[myAt];
    if (c == '{') return ReadObject(value, depth);
    if (c == '[') return ReadArray(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      return ReadString(value.text);
    }
    // A word that does not match leaves myAt where it was, so the next one is tried at the same
    // byte.
    if (TakeWord("null")) return value.kind = JsonValue::Kind::Null, true;
    if (TakeWord("true")) return value = Bool(true), true;
    if (TakeWord("false")) return value = Bool(false), true;
    return ReadNumber(value);
  }

  static JsonValue Bool(bool boolean) {
    JsonValue value;
    value.kind = JsonValue::Kind::Bool;
    value.boolean = boolean;
    return value;
  }

  bool ReadNumber(JsonValue& value) {
    const char* start = myText.c_str() + myAt;
    char* end = nullptr;
    value.number = std::strtod(start, &end);
    // strtod sets end to start when it finds no number, which also refuses a byte that begins no
    // value.
    if (end == start) return false;
    value.kind = JsonValue::Kind::Number;
    myAt += static_cast<std::size_t>(end - start);
    return true;
  }

  bool ReadString(std::string& out) {
    ++myAt;  // the opening quote
    while (myAt < myText.size()) {
      const char c = myText[myAt++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (myAt >= myText.size()) return false;
      const char escaped = myText[myAt++];
      if (escaped == 'u') {
        if (myAt + 4 > myText.size()) return false;
        // The tool escapes control characters alone, which are one byte.
        out += static_cast<char>(
            std::strtol(myText.substr(myAt, 4).c_str(), nullptr, 16));
        myAt += 4;
      } else {
        const char* from = "nrtbf";
        const char* to = "\n\r\t\b\f";
        const char* at = std::strchr(from, escaped);
        // The two lists pair up by index: n is at 0 and gives a line feed. Other escaped
        // characters, such as a quote or backslash, stand for themselves.
        out += at != nullptr && escaped != '\0' ? to[at - from] : escaped;
      }
    }
    return false;
  }

  bool ReadArray(JsonValue& value, int depth) {
    ++myAt;
    value.kind = JsonValue::Kind::Array;
    if (Take(']')) return true;
    do {
      // The item is added first and read in place; deeper reads grow only its own vectors, so the
      // reference to it stays valid.
      value.items.emplace_back();
      if (!Read(value.items.back(), depth + 1)) return false;
    } while (Take(','));
    return Take(']');
  }

  bool ReadObject(JsonValue& value, int depth) {
    ++myAt;
    value.kind = JsonValue::Kind::Object;
    if (Take('}')) return true;
    do {
      std::string key;
      SkipSpace();
      if (myAt >= myText.size() || myText[myAt] != '"' || !ReadString(key) ||
          !Take(':'))
        return false;
      value.members.emplace_back(key, JsonValue());
      if (!Read(value.members.back().second, depth + 1)) return false;
    } while (Take(','));
    return Take('}');
  }

  const std::string& myText;
  std::size_t myAt = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  // Static, so that the reference outlives the call and lookups can be chained through an absent
  // key. Of duplicate keys, the first is found.
  static const JsonValue none;
  for (const auto& member : members) {
    if (member.first == key) return member.second;
  }
  return none;
}

bool JsonValue::Parse(const std::string& text, JsonValue& value) {
  value = JsonValue();
  return Reader(text).ReadWhole(value);
}
