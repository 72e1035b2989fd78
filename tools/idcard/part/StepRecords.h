#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPRECORDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPRECORDS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace idcard {

// The records of a STEP file's data section as they stand in its text, for
// a writer that adds entities to the file, or takes some out, and leaves
// every other byte as it was. Strings and comments are passed over, never
// taken for a record's end or a reference.

struct StepRecord {
  long number = 0;         // #number
  std::size_t start = 0;   // of '#'
  std::size_t end = 0;     // just after its ';'
  std::string type;        // upper case; empty for a complex entity
  std::string firstText;   // its first string argument, unescaped
  std::vector<long> refs;  // the entities it refers to, in order
};

class StepRecords {
 public:
  // Splits text's data section into records; false with a one-line cause
  // in error when the text has no whole data section.
  bool Read(const std::string& text, std::string& error);

  const std::vector<StepRecord>& Records() const { return myRecords; }
  long Largest() const { return myLargest; }
  // Where lines added to the data section go: the start of the line of its
  // ENDSEC.
  std::size_t InsertionPoint() const { return myInsertion; }
  // "\r\n" when the file's lines end so, else "\n".
  const std::string& LineEnd() const { return myLineEnd; }

 private:
  std::vector<StepRecord> myRecords;
  long myLargest = 0;
  std::size_t myInsertion = 0;
  std::string myLineEnd = "\n";
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPRECORDS_H_
