#include "read/scan/StepScan.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "read/scan/EntityChecks.h"
#include "read/scan/ScanFindings.h"
#include "read/scan/ScannedEntity.h"

namespace idcard {

namespace {

// Beyond what any real file holds, and where the reader's own costs grow
// faster than the file.
constexpr int kDepthLimit = 32;
constexpr std::size_t kListLimit = 100000;
constexpr std::size_t kNumberLimit = 64;  // characters
constexpr long kExponentLimit = 400;

// The schemas the reader reads, by the start of their names: the editions
// of the configuration-controlled design, automotive design and model-based
// engineering schemas.
const char* const kSchemas[] = {
    "CONFIG_CONTROL_DESIGN",
    "CONFIGURATION_CONTROL_3D_DESIGN",
    "AP203",
    "AUTOMOTIVE_DESIGN",
    "AP214",
    "AP242",
};

bool IsKeywordStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '!';
}

bool IsKeywordPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)); }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// One pass over the text, record by record; a record that fails is skipped
// to its closing semicolon, and the pass goes on.
class Scanner {
 public:
  Scanner(const std::string& text, StepScan& scan) : t(text), myScan(scan) {}

  void Run() {
    Space();
    if (!Word("ISO-10303-21") || !Symbol(';')) {
      myScan.step = false;
      return;
    }
    Space();
    if (!Word("HEADER") || !Symbol(';')) {
      FileDamage("has no HEADER section");
      return;
    }
    Section(false);
    Space();
    bool data = false;
    while (Word("DATA")) {
      data = true;
      Space();
      if (At('(')) Arguments(nullptr);  // a named section's parameters
      if (!Symbol(';')) FileDamage("has a DATA section that does not open");
      Section(true);
      Space();
    }
    if (!data) FileDamage("has no DATA section");
    if (!Word("END-ISO-10303-21") || !Symbol(';'))
      FileDamage("does not end as a STEP file (END-ISO-10303-21;)");
  }

  std::vector<ScannedEntity> entities;
  std::vector<std::string> schemas;
  bool schemaGiven = false;

 private:
  // --- Sections and records ---

  // Records up to ENDSEC;, or the end of the text.
  void Section(bool data) {
    for (;;) {
      Space();
      if (p >= t.size()) {
        FileDamage("ends inside a section");
        return;
      }
      if (Word("ENDSEC")) {
        if (!Symbol(';')) FileDamage("has an ENDSEC without its semicolon");
        return;
      }
      const std::size_t start = p;
      myRefused = false;
      if (!(data ? EntityRecord() : HeaderRecord())) Resync(start);
    }
  }

  bool HeaderRecord() {
    myEntity = nullptr;
    std::string name;
    if (!Keyword(name)) return false;
    myInSchema = Upper(name) == "FILE_SCHEMA";
    schemaGiven = schemaGiven || myInSchema;
    const bool read = Arguments(nullptr) && Symbol(';');
    myInSchema = false;
    return read;
  }

  bool EntityRecord() {
    myEntity = nullptr;
    myNumber = 0;
    myType.clear();
    long number = 0;
    if (!At('#') || !Number(number) || !Symbol('=')) return false;
    entities.emplace_back();
    myEntity = &entities.back();
    myEntity->number = myNumber = number;
    Space();
    if (At('(')) {
      ++p;
      // A complex entity: its parts' records side by side.
      for (;;) {
        Space();
        if (At(')')) break;
        std::string type;
        if (!Keyword(type)) return false;
        myEntity->types.push_back(Upper(type));
        if (myType.empty()) myType = myEntity->types.back();
        if (!Arguments(nullptr)) return false;
      }
      ++p;
      if (myEntity->types.empty()) return false;
    } else {
      std::string type;
      if (!Keyword(type)) return false;
      myEntity->types.push_back(Upper(type));
      myType = myEntity->types.back();
      int argument = 0;
      if (!Arguments(&argument)) return false;
    }
    return Symbol(';');
  }

  // "(" parameters ")": the record's arguments, counted in argument when
  // their references are to be kept by position.
  bool Arguments(int* argument) {
    Space();
    if (!At('(')) return false;
    return List(1, argument);
  }

  // Skips a record that could not be read to just past its semicolon.
  void Resync(std::size_t start) {
    const std::size_t stop = std::min(p + 1, t.size());
    const bool nul = std::memchr(t.data() + start, '\0', stop - start);
    // A record refused for its size is not damaged besides.
    if (!myRefused)
      Damage(nul ? "holds NUL bytes" : "is not a well-formed record");
    const std::size_t end = t.find(';', p);
    p = end == std::string::npos ? t.size() : end + 1;
  }

  // --- Parameters ---

  // A list of at most limit items; past it, refused as past what.
  bool List(int depth, int* argument, std::size_t limit = kListLimit,
            const std::string& past = "holds a list of more than " +
                                      std::to_string(kListLimit) + " items") {
    if (depth > kDepthLimit) {
      Refuse("its parameters nest deeper than " + std::to_string(kDepthLimit) +
             " lists");
      return false;
    }
    ++p;  // (
    Space();
    if (At(')')) return ++p, true;
    std::size_t items = 0;
    for (;;) {
      if (++items > limit) {
        Refuse(past);
        return false;
      }
      if (!Parameter(depth, argument ? *argument : -1)) return false;
      if (argument) ++*argument;
      Space();
      if (At(',')) {
        ++p;
        continue;
      }
      if (At(')')) return ++p, true;
      return false;
    }
  }

  bool Parameter(int depth, int argument) {
    Space();
    if (p >= t.size()) return false;
    const char c = t[p];
    if (c == '$' || c == '*') return ++p, true;
    if (c == '#') {
      long target = 0;
      if (!Number(target)) return false;
      if (myEntity) myEntity->references.push_back({argument, target});
      return true;
    }
    if (c == '\'') return String();
    if (c == '"') return Binary();
    if (c == '.') return Enumeration();
    if (c == '(' && argument == 1 && IsPointOrDirection())
      return List(depth + 1, nullptr, 3, "holds more than 3 coordinates");
    if (c == '(') return List(depth + 1, nullptr);
    if (IsDigit(c) || c == '+' || c == '-') return Real();
    std::string type;
    if (!Keyword(type)) return false;
    // A typed parameter: LENGTH_MEASURE(1.)
    Space();
    if (!At('(')) return false;
    return List(depth + 1, nullptr);
  }

  // A point's or direction's coordinates are its second argument.
  bool IsPointOrDirection() const {
    return myEntity != nullptr && myEntity->types.size() == 1 &&
           (myType == "CARTESIAN_POINT" || myType == "DIRECTION");
  }

  // An entity's number after its '#'.
  bool Number(long& number) {
    ++p;
    const std::size_t start = p;
    while (p < t.size() && IsDigit(t[p])) ++p;
    if (p == start || p - start > 18) return false;
    number = std::strtol(t.c_str() + start, nullptr, 10);
    return true;
  }

  bool String() {
    ++p;
    std::string text;
    for (;;) {
      if (p >= t.size()) {
        Damage("holds a string that is never closed");
        return false;
      }
      const char c = t[p];
      if (c == '\0') {
        Damage("holds NUL bytes in a string");
        ++p;
      } else if (c == '\'') {
        if (p + 1 < t.size() && t[p + 1] == '\'') {
          if (myInSchema) text += c;
          p += 2;
        } else {
          ++p;
          break;
        }
      } else if (c == '\\') {
        if (!Directive()) Damage("holds a string whose \\X encoding is broken");
      } else {
        if (myInSchema) text += c;
        ++p;
      }
    }
    if (myInSchema) schemas.push_back(text);
    return true;
  }

  // A backslash in a string: the encodings \X\hh, \X2\...\X0\ and
  // \X4\...\X0\ must be whole; any other backslash stands for itself.
  bool Directive() {
    if (t.compare(p, 4, "\\X2\\") == 0) return Encoded(4);
    if (t.compare(p, 4, "\\X4\\") == 0) return Encoded(8);
    if (t.compare(p, 3, "\\X\\") == 0) {
      p += 3;
      const bool whole = p + 1 < t.size() && IsHex(t[p]) && IsHex(t[p + 1]);
      if (whole) p += 2;
      return whole;
    }
    ++p;
    return true;
  }

  // Groups of digits hexadecimal digits up to \X0\.
  bool Encoded(std::size_t digits) {
    p += 4;
    std::size_t count = 0;
    while (p < t.size() && IsHex(t[p])) ++p, ++count;
    if (t.compare(p, 4, "\\X0\\") != 0 || count % digits != 0) return false;
    p += 4;
    return true;
  }

  bool Binary() {
    ++p;
    while (p < t.size() && IsHex(t[p])) ++p;
    if (!At('"')) return false;
    ++p;
    return true;
  }

  bool Enumeration() {
    const std::size_t start = ++p;
    while (p < t.size() && IsKeywordPart(t[p]) && t[p] != '-') ++p;
    if (p == start || !At('.')) return false;
    const std::string value = Upper(t.substr(start, p - start));
    ++p;
    if (value.size() == 1 && value != "T" && value != "F" && value != "U")
      Damage("holds ." + value +
             ". where a boolean or logical is .T., .F. or .U.");
    return true;
  }

  bool Real() {
    const std::size_t start = p;
    if (t[p] == '+' || t[p] == '-') ++p;
    const std::size_t digits = p;
    while (p < t.size() && IsDigit(t[p])) ++p;
    if (p == digits) return false;
    const long whole = static_cast<long>(p - digits);
    long exponent = 0;
    if (At('.')) {
      ++p;
      while (p < t.size() && IsDigit(t[p])) ++p;
      if (At('E') || At('e')) {
        ++p;
        const bool negative = At('-');
        if (At('+') || At('-')) ++p;
        const std::size_t first = p;
        while (p < t.size() && IsDigit(t[p])) {
          if (exponent <= kExponentLimit)
            exponent = exponent * 10 + (t[p] - '0');
          ++p;
        }
        if (p == first) return false;
        if (negative) exponent = -exponent;
      }
    }
    const std::size_t length = p - start;
    if (length > kNumberLimit) {
      Refuse("holds a number written with " + std::to_string(length) +
             " characters");
      return false;
    }
    if (std::labs(exponent) > kExponentLimit) {
      Refuse("holds the number " + t.substr(start, length) +
             ", far out of range");
      return false;
    }
    // Only a number near the largest double's magnitude can overflow; the
    // reader's geometry runs on without end from an infinity.
    if (whole + exponent < 300) return true;
    const std::string number = t.substr(start, length);
    if (!std::isfinite(std::strtod(number.c_str(), nullptr)))
      Refuse("holds the number " + number + ", out of range");
    return true;
  }

  // --- Lexical ---

  // Skips white space and comments.
  void Space() {
    while (p < t.size()) {
      const char c = t[p];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++p;
      } else if (c == '/' && p + 1 < t.size() && t[p + 1] == '*') {
        const std::size_t end = t.find("*/", p + 2);
        if (end == std::string::npos) {
          FileDamage("has a comment that is never closed");
          p = t.size();
          return;
        }
        p = end + 2;
      } else {
        return;
      }
    }
  }

  bool Keyword(std::string& word) {
    Space();
    if (p >= t.size() || !IsKeywordStart(t[p])) return false;
    const std::size_t start = p++;
    while (p < t.size() && IsKeywordPart(t[p])) ++p;
    word = t.substr(start, p - start);
    return true;
  }

  // The keyword word, as a whole word.
  bool Word(const char* word) {
    Space();
    const std::size_t length = std::strlen(word);
    if (t.compare(p, length, word) != 0) return false;
    if (p + length < t.size() && IsKeywordPart(t[p + length])) return false;
    p += length;
    return true;
  }

  bool Symbol(char c) {
    Space();
    if (!At(c)) return false;
    ++p;
    return true;
  }

  bool At(char c) const { return p < t.size() && t[p] == c; }

  // --- Findings ---

  ReadFinding Here(const std::string& what) const {
    return {myNumber, myType, what};
  }
  void Damage(const std::string& what) {
    KeepFinding(myScan.damage, Here(what));
  }
  void Refuse(const std::string& what) {
    myRefused = true;
    KeepFinding(myScan.refusals, Here(what));
  }
  void FileDamage(const std::string& what) {
    KeepFinding(myScan.damage, {0, "", "the file " + what});
  }

  const std::string& t;
  StepScan& myScan;
  std::size_t p = 0;
  ScannedEntity* myEntity =
      nullptr;  // the record under way, in the data section
  long myNumber = 0;
  std::string myType;
  bool myInSchema = false;
  bool myRefused = false;  // the record under way was refused
};

bool IsReadSchema(const std::string& name) {
  const std::string upper = Upper(name);
  for (const char* schema : kSchemas) {
    if (upper.compare(0, std::strlen(schema), schema) == 0) return true;
  }
  return false;
}

void CheckSchema(const Scanner& scanner, StepScan& scan) {
  if (!scanner.schemaGiven || scanner.schemas.empty()) {
    KeepFinding(scan.refusals,
                {0, "", "the header names no schema (FILE_SCHEMA)"});
    return;
  }
  for (const std::string& schema : scanner.schemas)
    if (IsReadSchema(schema)) return;
  KeepFinding(scan.refusals,
              {0, "",
               "the header names a schema the tool does not read (" +
                   scanner.schemas.front().substr(0, 80) + ")"});
}

}  // namespace

StepScan ScanStepText(const std::string& text, const KnownType& knownType,
                      const KnownType& shapeBearing) {
  StepScan scan;
  Scanner scanner(text, scan);
  scanner.Run();
  if (!scan.step) return scan;
  CheckSchema(scanner, scan);
  scan.entities = static_cast<long>(scanner.entities.size());
  CheckEntities(scanner.entities, knownType, shapeBearing, scan);
  return scan;
}

bool ReadsRecords(const std::string& text) {
  static const char* const kMarks[] = {"validation property",
                                       "DRAUGHTING_",
                                       "ANNOTATION_",
                                       "DATUM",
                                       "TOLERANCE",
                                       "DIMENSIONAL_",
                                       "CAMERA_MODEL",
                                       "GENERAL_PROPERTY",
                                       "user defined attribute"};
  for (const char* mark : kMarks) {
    if (text.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace idcard
