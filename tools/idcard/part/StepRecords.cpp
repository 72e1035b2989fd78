/*
 * Cuts the data section of a STEP text into numbered records, each with its byte offsets, in one
 * forward pass. Read takes the head of each statement itself, then hands the same Cursor to
 * ReadBody, which gathers strings and references and stops just past the ';'. Statements outside
 * the data section take that path too, but leave no record. The offsets index the text given to
 * Read, so they hold for that text only.
 */
#include "part/StepRecords.h"

#include <cctype>

namespace idcard {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Walks the text a character at a time, past strings and comments.
class Cursor {
 public:
  explicit Cursor(const std::string& text) : myText(text) {}

  bool AtEnd() const { return myAt >= myText.size(); }
  std::size_t At() const { return myAt; }
  char Peek() const { return AtEnd() ? '\0' : myText[myAt]; }
  void Step() { ++myAt; }

  // Whitespace and comments; false at an unended comment.
  bool SkipBlank() {
    while (!AtEnd()) {
      if (IsSpace(Peek())) {
        Step();
      } else if (myText.compare(myAt, 2, "/*") == 0) {
        const std::size_t close = myText.find("*/", myAt + 2);
        if (close == std::string::npos) return false;
        myAt = close + 2;
      } else {
        return true;
      }
    }
    return true;
  }

  // The string starting here, its '' read as one '; false when unended.
  bool ReadString(std::string& value) {
    value.clear();
    // The first Step passes the opening quote, so the cursor must stand on one. 'it''s' gives
    // it's, and the cursor ends just after the closing quote.
    for (Step(); !AtEnd(); Step()) {
      if (Peek() != '\'') {
        value += Peek();
      } else if (myAt + 1 < myText.size() && myText[myAt + 1] == '\'') {
        value += '\'';
        Step();
      } else {
        Step();
        return true;
      }
    }
    return false;
  }

  std::string ReadName() {
    const std::size_t start = myAt;
    while (!AtEnd() && IsNameChar(Peek())) Step();
    std::string name = myText.substr(start, myAt - start);
    for (char& c : name) c = static_cast<char>(std::toupper(c));
    return name;
  }

  long ReadNumber() {
    long number = 0;
    // Digits are taken only while the number is below the bound, which keeps it under ten times
    // that; digits beyond are left at the cursor.
    while (!AtEnd() && IsDigit(Peek()) && number < 1000000000000L) {
      number = number * 10 + (Peek() - '0');
      Step();
    }
    return number;
  }

 private:
  // Held by reference: the text must outlive the cursor.
  const std::string& myText;
  std::size_t myAt = 0;
};

// The rest of a statement up to its ';', what it says on the way into
// record; false when the text ends first.
bool ReadBody(Cursor& at, StepRecord& record) {
  bool texts = false;
  std::string value;
  while (at.SkipBlank() && !at.AtEnd()) {
    const char c = at.Peek();
    if (c == ';') {
      at.Step();
      return true;
    }
    if (c == '\'') {
      if (!at.ReadString(value)) return false;
      // A flag marks the first string, not an empty firstText, because the first string may itself
      // be empty.
      if (!texts) record.firstText = value;
      texts = true;
    } else if (c == '#') {
      at.Step();
      // Nesting is not tracked, so references at any depth join one flat list: ('a',(#3,#4),#5);
      // gives 3, 4, 5.
      if (IsDigit(at.Peek())) record.refs.push_back(at.ReadNumber());
    } else {
      at.Step();
    }
  }
  return false;
}

}  // namespace

bool StepRecords::Read(const std::string& text, std::string& error) {
  *this = StepRecords();
  Cursor at(text);
  bool inData = false;
  while (at.SkipBlank() && !at.AtEnd()) {
    const std::size_t start = at.At();
    StepRecord record;
    if (inData && at.Peek() == '#') {
      at.Step();
      record.number = at.ReadNumber();
      at.SkipBlank();
      if (at.Peek() == '=') at.Step();
      at.SkipBlank();
      // A complex entity has '(' here, which is no name character, so its type comes out empty.
      record.type = at.ReadName();
    } else {
      const std::string keyword = at.ReadName();
      if (inData && keyword == "ENDSEC") {
        // Looks back over the blanks before ENDSEC. In "DATA;\n  ENDSEC;" start is 8 and the
        // newline is found at 5, so the insertion point is 6. If something else stands before it
        // on the line, the point is ENDSEC itself.
        const std::size_t line = text.find_last_not_of(" \t", start - 1);
        myInsertion =
            line == std::string::npos || text[line] == '\n' ? line + 1 : start;
        // Only the first "\r\n" is looked for, and it counts only when it lies before the
        // insertion point.
        const std::size_t crlf = text.find("\r\n");
        if (crlf != std::string::npos && crlf < myInsertion) myLineEnd = "\r\n";
        return true;
      }
      if (keyword == "DATA") inData = true;
      if (keyword.empty()) at.Step();
    }
    const bool ended = ReadBody(at, record);
    if (!ended) break;
    // Statements that are not entities keep the number 0 and are dropped here, after ReadBody has
    // moved past them.
    if (record.number == 0) continue;
    record.start = start;
    record.end = at.At();
    if (record.number > myLargest) myLargest = record.number;
    myRecords.push_back(std::move(record));
  }
  error = inData ? "its data section does not end" : "it has no data section";
  return false;
}

}  // namespace idcard
