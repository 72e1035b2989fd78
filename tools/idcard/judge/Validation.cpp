#include "judge/Validation.h"

#include <algorithm>
#include <cstring>

bool Validation::Passed() const {
  return std::all_of(rows.begin(), rows.end(),
                     [](const ValidationRow& row) { return row.ok; });
}

const char* Validation::Verdict() const {
  if (!Passed()) return "fail";
  return rows.empty() ? "unchecked" : "pass";
}

bool Validation::IsPass() const { return std::strcmp(Verdict(), "pass") == 0; }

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
    return distance && !row.NotRead();
  });
}
