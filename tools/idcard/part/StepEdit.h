#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPEDIT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPEDIT_H_

#include <set>
#include <string>
#include <vector>

#include "part/StepRecords.h"

namespace idcard {

// A STEP file's text with some of its records taken out and new ones added
// at the end of its data section, numbered after its largest: every other
// byte is the file's own, and every line before the added ones stays as it
// was but for the lines of the records taken out.
class StepEdit {
 public:
  // text must outlive the edit, records read from it.
  StepEdit(const std::string& text, const StepRecords& records);

  // Takes the record #number out, and its line where it stands alone on it.
  void Remove(long number);

  // Adds the record "#N=body;" on a line of its own and gives N.
  long Add(const std::string& body);

  // The number the next record added will have.
  long Next() const { return myNext; }

  std::string Text() const;

 private:
  const std::string& myText;
  const StepRecords& myRecords;
  std::set<long> myRemoved;
  std::vector<std::string> myAdded;
  long myNext;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPEDIT_H_
