/*
 * Works out a validation's verdict and counts from its rows afresh at each call, so they stay true
 * as rows are added. Passed asks only that no row failed, while IsPass also wants at least one row
 * that holds, and Verdict sets the two side by side.
 */
#include "judge/Validation.h"

#include <algorithm>

namespace {

int CountOf(const std::vector<ValidationRow>& rows, RowResult result) {
  return static_cast<int>(std::count_if(
      rows.begin(), rows.end(),
      [&](const ValidationRow& row) { return row.result == result; }));
}

}  // namespace

bool Validation::Passed() const { return CountOf(rows, RowResult::Fail) == 0; }

const char* Validation::Verdict() const {
  if (!Passed()) return "fail";
  // Passed is true of an empty list of rows but IsPass is not, so a validation without rows comes
  // out here.
  if (!IsPass()) return "unchecked";
  return WarningCount() > 0 ? "pass with warnings" : "pass";
}

bool Validation::IsPass() const {
  return Passed() &&
         std::any_of(rows.begin(), rows.end(),
                     [](const ValidationRow& row) { return row.Holds(); });
}

int Validation::WarningCount() const {
  return CountOf(rows, RowResult::Warning);
}

int Validation::NotCheckedCount() const {
  return CountOf(rows, RowResult::NotChecked);
}

int Validation::NotReadCount() const {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(),
                    [](const ValidationRow& row) { return row.NotRead(); }));
}

bool Validation::MeasuredACentroid() const {
  return std::any_of(rows.begin(), rows.end(), [](const ValidationRow& row) {
    const bool distance = row.property == Property::Centroid ||
                          row.property == Property::NotionalCentroid ||
                          row.property == Property::Placement;
    // A row of these properties that was not read has no distance to which a tolerance could
    // apply.
    return distance && !row.NotRead();
  });
}
