/*
 * Tallies the rows afresh on each call, by result, by unread side or by kind, so the answers
 * follow any change to the rows.
 */
#include "judge/rows/Validation.h"

#include <algorithm>

namespace idcard {

namespace {

int CountOf(const std::vector<ValidationRow>& rows, RowResult result) {
  return static_cast<int>(std::count_if(
      rows.begin(), rows.end(),
      [&](const ValidationRow& row) { return row.result == result; }));
}

}  // namespace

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

std::vector<ToleranceKind> Validation::KindsJudged() const {
  std::vector<ToleranceKind> kinds;
  for (ToleranceKind kind : kToleranceKinds) {
    // A row without a kind equals none of these, so it adds nothing, and a kind whose rows were
    // all unread is left out. One matching row is enough.
    if (std::any_of(rows.begin(), rows.end(), [kind](const ValidationRow& row) {
          return row.kind == kind && !row.NotRead();
        }))
      kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace idcard
