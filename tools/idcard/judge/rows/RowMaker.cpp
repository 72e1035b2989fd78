/*
 * Builds the rows of a Validation and settles their results. Relative, Point and Apart hand a
 * deviation to Levelled, which grades it by the policy's limits; Levelled and Count pass through
 * Judged, which fails unread sides and deviations that are not finite; Add stores the row. Read
 * and Geometry add a row only when something is wrong with the part, and return whether it was
 * fine. The free functions at the end supply labels, UIDs and deviations.
 */
#include "judge/rows/RowMaker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "part/FileText.h"

namespace idcard {

namespace {

bool Finite(const std::array<double, 3>& point) {
  return std::isfinite(point[0]) && std::isfinite(point[1]) &&
         std::isfinite(point[2]);
}

bool NeverSet(double value) { return value == kPyxNeverSetMeasure; }

bool BearsOnTheShape(const std::vector<ReadFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const ReadFinding& f) { return f.shape; });
}

// The read side of a part read with failures: the first few the reader
// named, those that bear on the shape first (they fail the row), and
// whether what failed bears on the shape, which a missing part file does
// and a failure the reader did not name is taken to.
side::Read ReadOf(const StepPart& part) {
  constexpr std::size_t kNamed = 5;
  std::vector<ReadFinding> named = part.failures;
  // The stable partition keeps the reader's order within each group. Of seven failures where only
  // the sixth bears on the shape, the sixth and then the first four are kept.
  std::stable_partition(named.begin(), named.end(),
                        [](const ReadFinding& f) { return f.shape; });
  named.resize(std::min(kNamed, named.size()));
  side::Read read{part.readFailures, std::move(named), part.missingFiles,
                  part.findings, false};
  // Judged on the part's full lists, not the shortened one. A count above the number of named
  // failures, say 3 against 2, means one went unnamed, and that is enough to set shape.
  read.shape =
      !part.missingFiles.empty() ||
      static_cast<std::size_t>(part.readFailures) > part.failures.size() ||
      BearsOnTheShape(part.failures) || BearsOnTheShape(part.findings);
  return read;
}

}  // namespace

RowMaker::RowMaker(Validation& validation, std::string element,
                   std::vector<std::string> expectedUids,
                   std::vector<std::string> actualUids)
    : myValidation(validation),
      myElement(std::move(element)),
      myExpectedUids(std::move(expectedUids)),
      myActualUids(std::move(actualUids)) {}

// The flags stay set for the rows that follow from this maker. Judged heeds them; a direct Add
// does not.
RowMaker& RowMaker::Unread(bool expected, bool actual) {
  myExpectedUnread = expected;
  myActualUnread = actual;
  return *this;
}

ValidationRow& RowMaker::Add(Property property, RowSide expected,
                             RowSide actual, std::optional<double> deviation,
                             RowResult result) {
  ValidationRow row;
  row.element = myElement;
  row.property = property;
  row.expected = std::move(expected);
  row.actual = std::move(actual);
  row.deviation = deviation;
  row.result = result;
  // Copied rather than moved, so that one maker can add several rows.
  row.expectedUids = myExpectedUids;
  row.actualUids = myActualUids;
  myValidation.rows.push_back(std::move(row));
  // The reference points into the rows vector, so it holds only until another row is added.
  return myValidation.rows.back();
}

ValidationRow& RowMaker::Judged(Property property, RowSide expected,
                                RowSide actual, double deviation,
                                RowResult result) {
  // A flagged side loses its value here, and a row with an unread side then fails without a
  // deviation, whatever result was passed in.
  if (myExpectedUnread) expected = side::NotRead();
  if (myActualUnread) actual = side::NotRead();
  if (std::holds_alternative<side::NotRead>(expected) ||
      std::holds_alternative<side::NotRead>(actual))
    return Add(property, std::move(expected), std::move(actual), std::nullopt,
               RowResult::Fail);
  // A value that is not a finite number never passes, whatever the other
  // side.
  return Add(property, std::move(expected), std::move(actual), deviation,
             std::isfinite(deviation) ? result : RowResult::Fail);
}

ValidationRow& RowMaker::Levelled(Property property, ToleranceKind kind,
                                  RowSide expected, RowSide actual,
                                  double deviation, double reference,
                                  bool sound) {
  const Policy& policy = myValidation.policy;
  RowResult result = RowResult::Pass;
  // The limits are inclusive: a deviation equal to the limit stays within it. A NaN deviation
  // compares false both times and would come out as Pass, which Judged turns into Fail.
  if (!sound || deviation > policy.FailureLimit(kind, reference)) {
    result = RowResult::Fail;
  } else if (deviation > policy.WarningLimit(kind, reference)) {
    result = RowResult::Warning;
  }
  ValidationRow& row = Judged(property, std::move(expected), std::move(actual),
                              deviation, result);
  row.kind = kind;
  return row;
}

ValidationRow& RowMaker::Relative(Property property, ToleranceKind kind,
                                  double expected, double actual) {
  const auto sideOf = [](double value) -> RowSide {
    if (NeverSet(value)) return side::NotRead();
    return side::Scalar{value};
  };
  // The expected value is the reference for the limits, whereas Point and Apart use the
  // validation's diagonal.
  return Levelled(property, kind, sideOf(expected), sideOf(actual),
                  RelativeDeviation(expected, actual), expected,
                  std::isfinite(expected) && std::isfinite(actual));
}

ValidationRow& RowMaker::Point(Property property, ToleranceKind kind,
                               const std::array<double, 3>& expected,
                               const std::array<double, 3>& actual) {
  const auto sideOf = [](const std::array<double, 3>& point) -> RowSide {
    // The first coordinate stands for the whole point when testing for a measure never set.
    if (NeverSet(point[0])) return side::NotRead();
    return side::Point{point};
  };
  return Levelled(property, kind, sideOf(expected), sideOf(actual),
                  Distance(expected, actual), myValidation.diagonal,
                  Finite(expected) && Finite(actual));
}

ValidationRow& RowMaker::Apart(Property property, ToleranceKind kind,
                               RowSide expected, RowSide actual,
                               double distance) {
  return Levelled(property, kind, std::move(expected), std::move(actual),
                  distance, myValidation.diagonal, true);
}

ValidationRow& RowMaker::Count(Property property, long expected, long actual) {
  const double deviation = static_cast<double>(std::labs(actual - expected));
  return Judged(property, side::Count{expected}, side::Count{actual}, deviation,
                PassIf(deviation == 0.0));
}

bool RowMaker::Read(const StepPart& part) {
  if (!part.externalFiles.empty()) {
    myValidation.notes.push_back(myElement +
                                 " was read with its external files: " +
                                 JoinedNames(part.externalFiles));
  }
  if (!part.findings.empty()) {
    myValidation.notes.push_back(myElement +
                                 " is damaged: " + FindingsText(part.findings));
  }
  // External files that were found leave only a note and do not count against the part.
  if (part.readFailures == 0 && part.missingFiles.empty() &&
      part.findings.empty())
    return true;
  // What failed only in presentation left the shape whole: a warning.
  const side::Read read = ReadOf(part);
  Add(Property::Read, side::Read(), read, std::nullopt,
      read.shape ? RowResult::Fail : RowResult::Warning);
  return false;
}

bool RowMaker::Geometry(const StepPart& part) {
  // Written as a test for greater than zero, so a NaN diagonal counts as no geometry too.
  if (part.diagonal > 0.0) return true;
  Add(Property::Geometry, side::Geometry{true}, side::Geometry{false},
      std::nullopt, RowResult::Fail);
  return false;
}

std::string Label(const MeasuredElement& e) {
  // UID "S1" with name "Plate" gives "S1 Plate"; an empty name, or one equal to the UID, gives
  // "S1".
  return e.name.empty() || e.name == e.uid ? e.uid : e.uid + " " + e.name;
}

std::vector<std::string> RootOf(const StepPart& part) {
  if (part.elements.empty()) return {};
  return {part.elements.front().uid};
}

// Whether nothing under these elements was left unread. Walks down the children from uids and
// stops at the first body with neither volume nor area set. UIDs the part does not know are
// skipped. Visited elements are not remembered, so the children must not form a cycle.
bool ReadWhole(const StepPart& part, const std::vector<std::string>& uids) {
  if (part.missingFiles.empty()) return true;
  std::unordered_map<std::string, const MeasuredElement*> byUid;
  for (const MeasuredElement& e : part.elements) byUid.emplace(e.uid, &e);
  std::vector<std::string> open = uids;
  while (!open.empty()) {
    const auto found = byUid.find(open.back());
    open.pop_back();
    if (found == byUid.end()) continue;
    const MeasuredElement& e = *found->second;
    if (e.kind == ElemBody && NeverSet(e.volume) && NeverSet(e.area))
      return false;
    open.insert(open.end(), e.children.begin(), e.children.end());
  }
  return true;
}

double RelativeDeviation(double expected, double actual) {
  // Equal values return early, so zero against zero is 0, and equal infinities do not become NaN.
  if (expected == actual) return 0.0;
  // 200 expected and 201 actual gives 0.005. The tiny floor avoids dividing by zero: any ordinary
  // value against an expected zero yields a huge deviation.
  return std::fabs(actual - expected) / std::fmax(std::fabs(expected), 1e-300);
}

double Distance(const std::array<double, 3>& a,
                const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace idcard
