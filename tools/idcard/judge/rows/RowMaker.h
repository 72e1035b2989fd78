#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWMAKER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWMAKER_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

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

  // A volume, an area or a length, by its relative deviation, at the
  // kind's levels.
  ValidationRow& Relative(Property property, ToleranceKind kind,
                          double expected, double actual);
  // A point, by the distance between the two, at the kind's levels.
  ValidationRow& Point(Property property, ToleranceKind kind,
                       const std::array<double, 3>& expected,
                       const std::array<double, 3>& actual);
  // Two things a distance apart (two shapes, two placements), at the
  // kind's levels.
  ValidationRow& Apart(Property property, ToleranceKind kind, RowSide expected,
                       RowSide actual, double distance);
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
  // The row with its sides, not read where either is; then none passes,
  // nor does a deviation that is not a finite number.
  ValidationRow& Judged(Property property, RowSide expected, RowSide actual,
                        double deviation, RowResult result);
  // The row of kind judged at its levels: a deviation over the failure
  // level fails, one over the warning level warns. reference is the
  // expected value or, for a distance, the part's diagonal; a side that is
  // no finite value (sound false) fails.
  ValidationRow& Levelled(Property property, ToleranceKind kind,
                          RowSide expected, RowSide actual, double deviation,
                          double reference, bool sound);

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

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWMAKER_H_
