#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWMAKER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWMAKER_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "judge/Validation.h"
#include "part/StepPart.h"

// Makes the rows about one element into a validation: each row knows, as
// it is made, the element's label and its UIDs on each side. A measure
// that was never set (kPyxNeverSetMeasure: what it is about was not read)
// makes its side not read, as does a side the maker was told is unread.
class RowMaker {
 public:
  RowMaker(Validation& validation, std::string element,
           std::vector<std::string> expectedUids,
           std::vector<std::string> actualUids);

  // The rows made from here on have their expected or actual side not read
  // (a part with part files missing was not read whole).
  RowMaker& Unread(bool expected, bool actual);

  // A volume or an area, by its relative deviation.
  ValidationRow& Relative(Property property, double expected, double actual,
                          double tolerance);
  // A point, by the distance between the two, within the validation's
  // centroid tolerance.
  ValidationRow& Point(Property property, const std::array<double, 3>& expected,
                       const std::array<double, 3>& actual);
  // A count, which must be exact.
  ValidationRow& Count(Property property, long expected, long actual);
  // Any other row: its sides, its deviation where it has one, how it was
  // judged.
  ValidationRow& Add(Property property, RowSide expected, RowSide actual,
                     std::optional<double> deviation, RowResult result);

  // A part read with failures or with part files missing is never
  // certified: a failing read row says so (and a note names the part files
  // read). Gives true when the part was read whole.
  bool Read(const StepPart& part);
  // A part whose bounding box is empty had nothing to measure: a failing
  // row says so, where zeros would pass for a translation that lost
  // everything. Gives true when the part has geometry.
  bool Geometry(const StepPart& part);

 private:
  // The row with its sides, not read where either is; then none passes.
  ValidationRow& Judged(Property property, RowSide expected, RowSide actual,
                        double deviation, bool within);

  Validation& myValidation;
  std::string myElement;
  std::vector<std::string> myExpectedUids;
  std::vector<std::string> myActualUids;
  bool myExpectedUnread = false;
  bool myActualUnread = false;
};

// An element's label in the rows: its UID, and its name where it has one.
std::string Label(const MeasuredElement& element);

// The part's root element, as the UIDs of its part-level rows.
std::vector<std::string> RootOf(const StepPart& part);

// Whether the elements of part with these UIDs, and all they hold, were
// read: false where they hold a body never measured while a part file is
// missing (the body of that file's part), so that their measures miss it.
bool ReadWhole(const StepPart& part, const std::vector<std::string>& uids);

// |actual - expected| / |expected|, 0 where the two are equal.
double RelativeDeviation(double expected, double actual);

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWMAKER_H_
