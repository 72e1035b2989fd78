/*
 * Indexes the records of a STEP text by number, type and user, and parses single records when
 * asked. Read scans the text into myRecords and fills the maps in one pass; until it succeeds the
 * lookups have nothing to draw on. Find runs a RecordParser over the record's stretch of the kept
 * text at each call and returns a fresh Record. The parser descends from parts to lists to values,
 * all moving one shared position forward. A lookup without a result gives an empty optional, an
 * empty vector or false.
 */
#include "read/scan/RecordGraph.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace idcard {

namespace {

// Deeper than any real record nests; the text's check refuses deeper ones
// before the graph is read.
constexpr int kDepthLimit = 64;

// The cast matters: the character functions accept only unsigned char values and EOF, and a byte
// above 127 may be negative as a plain char.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// -1 marks a character that is no hexadecimal digit, by which Encoding rejects a malformed
// sequence.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Appends one code point as one to four bytes: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3
// A9. Codes from 0x110000 on add nothing.
void AppendUtf8(unsigned long code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x110000) {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Parses one record's text: "#N=TYPE(...);" or "#N=(A(...)B(...));".
class RecordParser {
 public:
  RecordParser(const std::string& text, std::size_t at, std::size_t end)
      : t(text), p(at), myEnd(end) {}

  // Succeeds at the bracket that closes the record, without looking at what follows it. On failure
  // record may be partly filled, so the caller must drop it.
  bool Parse(Record& record) {
    Space();
    if (!At('#')) return false;
    ++p;
    record.number = std::strtol(t.c_str() + p, nullptr, 10);
    while (p < myEnd && IsDigit(t[p])) ++p;
    Space();
    if (!At('=')) return false;
    ++p;
    Space();
    if (At('(')) {
      ++p;
      for (;;) {
        Space();
        if (At(')')) return ++p, true;
        Record::Part part;
        if (!PartOf(part)) return false;
        record.parts.push_back(std::move(part));
      }
    }
    Record::Part part;
    if (!PartOf(part)) return false;
    record.parts.push_back(std::move(part));
    return true;
  }

 private:
  bool At(char c) const { return p < myEnd && t[p] == c; }

  // Skips blanks and comments, which may stand between any two tokens. A comment that is not
  // closed moves p to the end, where each later At fails.
  void Space() {
    while (p < myEnd) {
      if (IsSpace(t[p])) {
        ++p;
      } else if (t.compare(p, 2, "/*") == 0) {
        const std::size_t close = t.find("*/", p + 2);
        p = close == std::string::npos ? myEnd : close + 2;
      } else {
        return;
      }
    }
  }

  std::string Name() {
    const std::size_t start = p;
    while (p < myEnd && IsNameChar(t[p])) ++p;
    std::string name = t.substr(start, p - start);
    for (char& c : name) c = static_cast<char>(std::toupper(c));
    return name;
  }

  bool PartOf(Record::Part& part) {
    part.type = Name();
    if (part.type.empty()) return false;
    Space();
    if (!At('(')) return false;
    // List skips the opening bracket itself, so the test above must leave p on it.
    RecordValue list;
    if (!List(list, 0)) return false;
    part.arguments = std::move(list.items);
    return true;
  }

  bool List(RecordValue& list, int depth) {
    // The depth is 0 for a part's own arguments and grows by one with each nested list or typed
    // value. The limit bounds the recursion, so that deep nesting fails the parse before it can
    // exhaust the stack.
    if (depth > kDepthLimit) return false;
    list.kind = RecordValue::Kind::List;
    ++p;  // (
    Space();
    if (At(')')) return ++p, true;
    for (;;) {
      RecordValue item;
      if (!Value(item, depth)) return false;
      list.items.push_back(std::move(item));
      Space();
      // A value must follow a comma: (1,) fails, as a closing bracket starts no value.
      if (At(',')) {
        ++p;
        continue;
      }
      if (At(')')) return ++p, true;
      return false;
    }
  }

  bool Value(RecordValue& value, int depth) {
    using Kind = RecordValue::Kind;
    Space();
    if (p >= myEnd) return false;
    const char c = t[p];
    if (c == '$') return value.kind = Kind::Unset, ++p, true;
    if (c == '*') return value.kind = Kind::Derived, ++p, true;
    if (c == '#') {
      ++p;
      value.kind = Kind::Reference;
      // strtol does not move p, so the loop after it steps over the same digits: #42 gives 42 and
      // leaves p behind the 2.
      value.reference = std::strtol(t.c_str() + p, nullptr, 10);
      while (p < myEnd && IsDigit(t[p])) ++p;
      return true;
    }
    if (c == '\'') return Text(value);
    if (c == '"') {
      const std::size_t close = t.find('"', p + 1);
      if (close == std::string::npos || close >= myEnd) return false;
      value.kind = Kind::Binary;
      value.text = t.substr(p + 1, close - p - 1);
      p = close + 1;
      return true;
    }
    // The text is kept without its dots: .MMC. gives MMC. A number therefore has to start with a
    // digit or a sign, since .5 would be taken for an enumeration here.
    if (c == '.') {
      const std::size_t close = t.find('.', p + 1);
      if (close == std::string::npos || close >= myEnd) return false;
      value.kind = Kind::Enumeration;
      value.text = t.substr(p + 1, close - p - 1);
      for (char& ch : value.text) ch = static_cast<char>(std::toupper(ch));
      p = close + 1;
      return true;
    }
    if (c == '(') return List(value, depth + 1);
    if (c == '+' || c == '-' || IsDigit(c)) return Number(value);
    // Must come after the test for numbers, because IsNameChar also accepts digits and the minus
    // sign. LENGTH_MEASURE(5.) keeps its type in text and the 5. in items.
    if (IsNameChar(c)) {
      value.kind = Kind::Typed;
      value.text = Name();
      Space();
      if (!At('(')) return false;
      RecordValue arguments;
      if (!List(arguments, depth + 1)) return false;
      value.items = std::move(arguments.items);
      return true;
    }
    return false;
  }

  bool Number(RecordValue& value) {
    const char* start = t.c_str() + p;
    char* stop = nullptr;
    // strtod knows nothing of myEnd and may read beyond the record; the comparison at the end
    // rejects such a number.
    value.number = std::strtod(start, &stop);
    if (stop == start) return false;
    bool real = false;
    // Only the way it is written tells a real from an integer: 3 is an Integer, 3. and 3E0 are
    // Real.
    for (const char* c = start; c < stop; ++c)
      real = real || *c == '.' || *c == 'E' || *c == 'e';
    value.kind = real ? RecordValue::Kind::Real : RecordValue::Kind::Integer;
    p += static_cast<std::size_t>(stop - start);
    return p <= myEnd;
  }

  // A string, its '' one quote and its encodings (\X\hh, \X2\...\X0\,
  // \X4\...\X0\, \S\c) decoded to UTF-8.
  bool Text(RecordValue& value) {
    value.kind = RecordValue::Kind::Text;
    ++p;
    std::string& out = value.text;
    while (p < myEnd) {
      const char c = t[p];
      if (c == '\'') {
        // A doubled quote has to be tested before the closing one, or the string would end at its
        // first half.
        if (p + 1 < myEnd && t[p + 1] == '\'') {
          out += '\'';
          p += 2;
          continue;
        }
        ++p;
        return true;
      }
      // A backslash that starts no valid encoding is kept as it stands; this relies on Encoding
      // leaving p and out unchanged when it fails.
      if (c == '\\' && Encoding(out)) continue;
      out += c;
      ++p;
    }
    return false;
  }

  bool Encoding(std::string& out) {
    if (t.compare(p, 4, "\\X2\\") == 0 || t.compare(p, 4, "\\X4\\") == 0) {
      const std::size_t digits = t[p + 2] == '2' ? 4 : 8;
      std::size_t q = p + 4;
      std::string decoded;
      while (q + digits <= myEnd && t.compare(q, 4, "\\X0\\") != 0) {
        unsigned long code = 0;
        for (std::size_t i = 0; i < digits; ++i) {
          const int h = HexValue(t[q + i]);
          if (h < 0) return false;
          code = code * 16 + static_cast<unsigned long>(h);
        }
        AppendUtf8(code, decoded);
        q += digits;
      }
      if (t.compare(q, 4, "\\X0\\") != 0) return false;
      out += decoded;
      p = q + 4;
      return true;
    }
    if (t.compare(p, 3, "\\X\\") == 0 && p + 5 <= myEnd) {
      const int high = HexValue(t[p + 3]), low = HexValue(t[p + 4]);
      if (high < 0 || low < 0) return false;
      // The two digits are the code point itself: \X\E9 gives 14 * 16 + 9 = 233, U+00E9.
      AppendUtf8(static_cast<unsigned long>(high * 16 + low), out);
      p += 5;
      return true;
    }
    if (t.compare(p, 3, "\\S\\") == 0 && p + 4 <= myEnd) {
      // The character stands for the one 128 higher: \S\i gives 105 + 128 = 233, U+00E9.
      AppendUtf8(static_cast<unsigned char>(t[p + 3]) + 128UL, out);
      p += 4;
      return true;
    }
    return false;
  }

  const std::string& t;
  std::size_t p;
  std::size_t myEnd;
};

// Lookups return references, so an empty result needs a vector that outlives the call.
const std::vector<long> kNone;
const std::vector<std::string> kNoTypes;

}  // namespace

bool RecordGraph::Read(std::string text, std::string& error) {
  *this = RecordGraph();
  // The text is kept because each record is held as a start and end within it, which Find parses
  // from later.
  myText = std::move(text);
  if (!myRecords.Read(myText, error)) return false;
  const std::vector<StepRecord>& records = myRecords.Records();
  myTypes.resize(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const StepRecord& record = records[i];
    // Has to come before the Find below, which looks the number up here. emplace keeps the first
    // of two records with the same number.
    myIndex.emplace(record.number, i);
    if (!record.type.empty()) {
      // Only a record scanned without a type is parsed here, for the types of its parts; if that
      // fails it has none.
      myTypes[i].push_back(record.type);
    } else if (const std::optional<Record> parsed = Find(record.number)) {
      for (const Record::Part& part : parsed->parts)
        myTypes[i].push_back(part.type);
    }
    for (const std::string& type : myTypes[i])
      myByType[type].push_back(record.number);
    for (const long target : record.refs) {
      std::vector<long>& users = myUsers[target];
      // The references of one record are handled together, so comparing with the last user is
      // enough: if #7 refers to #3 twice, it is listed once.
      if (users.empty() || users.back() != record.number)
        users.push_back(record.number);
    }
  }
  return true;
}

// Gives none both for an unknown number and for a record that does not parse. Each call parses
// again, so a caller that reads several attributes should keep the Record.
std::optional<Record> RecordGraph::Find(long number) const {
  const auto found = myIndex.find(number);
  if (found == myIndex.end()) return std::nullopt;
  const StepRecord& at = myRecords.Records()[found->second];
  Record record;
  if (!RecordParser(myText, at.start, at.end).Parse(record))
    return std::nullopt;
  return record;
}

// The numbers are in file order, and a complex record is listed under the type of each of its
// parts. Types match by exact name, so subtypes are not included.
const std::vector<long>& RecordGraph::OfType(const std::string& type) const {
  const auto found = myByType.find(type);
  return found == myByType.end() ? kNone : found->second;
}

const std::vector<long>& RecordGraph::Users(long number) const {
  const auto found = myUsers.find(number);
  return found == myUsers.end() ? kNone : found->second;
}

const std::vector<std::string>& RecordGraph::Types(long number) const {
  const auto found = myIndex.find(number);
  return found == myIndex.end() ? kNoTypes : myTypes[found->second];
}

// Answers from the types Read collected, without parsing the record again.
bool RecordGraph::Is(long number, const std::string& type) const {
  for (const std::string& part : Types(number)) {
    if (part == type) return true;
  }
  return false;
}

}  // namespace idcard
