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

std::vector<ToleranceKind> Validation::KindsJudged() const {
  std::vector<ToleranceKind> kinds;
  for (ToleranceKind kind : kToleranceKinds) {
    if (std::any_of(rows.begin(), rows.end(), [kind](const ValidationRow& row) {
          return row.kind == kind && !row.NotRead();
        }))
      kinds.push_back(kind);
  }
  return kinds;
}
