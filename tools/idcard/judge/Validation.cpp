#include "Validation.h"

#include <cmath>
#include <limits>
#include <map>

bool Validation::Passed() const {
  for (const ValidationRow& row : rows) {
    if (!row.ok) return false;
  }
  return true;
}

namespace {

std::string Label(const MeasuredElement& e) {
  return e.name.empty() || e.name == e.uid ? e.uid : e.uid + " " + e.name;
}

double RelativeDeviation(double expected, double actual) {
  if (expected == actual) return 0.0;
  return std::fabs(actual - expected) / std::fmax(std::fabs(expected), 1e-300);
}

double Distance(const std::array<double, 3>& a,
                const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

bool Finite(const std::array<double, 3>& point) {
  return std::isfinite(point[0]) && std::isfinite(point[1]) &&
         std::isfinite(point[2]);
}

// A value that is not a finite number never passes, whatever the other side.
bool Within(const ValidationRow& row, double tolerance) {
  return Finite(row.expected) && Finite(row.actual) &&
         std::isfinite(row.deviation) && row.deviation <= tolerance;
}

void AddScalar(Validation& v, const std::string& element, Property property,
               double expected, double actual, double tolerance) {
  ValidationRow row;
  row.element = element;
  row.property = property;
  row.expected[0] = expected;
  row.actual[0] = actual;
  row.deviation = RelativeDeviation(expected, actual);
  row.ok = Within(row, tolerance);
  v.rows.push_back(row);
}

// A part read with failures is never certified: its row fails.
void AddRead(Validation& v, const std::string& element, const StepPart& part) {
  if (part.readFailures == 0) return;
  ValidationRow row;
  row.element = element;
  row.property = Property::Read;
  row.actual[0] = part.readFailures;
  row.deviation = part.readFailures;
  row.ok = false;
  v.rows.push_back(row);
}

void AddPoint(Validation& v, const std::string& element,
              const std::array<double, 3>& expected,
              const std::array<double, 3>& actual) {
  ValidationRow row;
  row.element = element;
  row.property = Property::Centroid;
  row.expected = expected;
  row.actual = actual;
  row.deviation = Distance(expected, actual);
  row.ok = Within(row, v.centroidTolerance);
  v.rows.push_back(row);
}

// The three measures of one element against another's.
void AddMeasures(Validation& v, const std::string& label,
                 const MeasuredElement& expected, const MeasuredElement& actual,
                 double relative) {
  AddScalar(v, label, Property::Volume, expected.volume, actual.volume,
            relative);
  AddScalar(v, label, Property::Area, expected.area, actual.area, relative);
  AddPoint(v, label, expected.centroid, actual.centroid);
}

std::vector<const MeasuredElement*> Solids(const StepPart& part) {
  std::vector<const MeasuredElement*> solids;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemSolid) solids.push_back(&e);
  }
  return solids;
}

using SolidPairs =
    std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>>;

// Takes from left the solid nearest to b by centroid among those of a volume
// within 1% of b's (and of b's name, when byName); null when there is none.
const MeasuredElement* TakeNearest(const MeasuredElement& b,
                                   std::vector<const MeasuredElement*>& left,
                                   bool byName) {
  std::size_t best = left.size();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < left.size(); ++i) {
    const MeasuredElement& a = *left[i];
    if (byName && (b.name.empty() || a.name != b.name)) continue;
    if (RelativeDeviation(b.volume, a.volume) > 1e-2) continue;
    const double distance = Distance(b.centroid, a.centroid);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  if (best == left.size()) return nullptr;
  const MeasuredElement* taken = left[best];
  left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
  return taken;
}

// Pairs the solids of before with those of after: first by name where both
// files give the same one, then the rest by nearest centroid among solids of
// similar volume. Solids left over are named in unmatched.
SolidPairs MatchSolids(const StepPart& before, const StepPart& after,
                       std::vector<std::string>& unmatched) {
  std::vector<const MeasuredElement*> left = Solids(after);
  std::vector<const MeasuredElement*> pending;
  SolidPairs pairs;
  for (const MeasuredElement* b : Solids(before)) {
    if (const MeasuredElement* a = TakeNearest(*b, left, true)) {
      pairs.emplace_back(b, a);
    } else {
      pending.push_back(b);
    }
  }
  for (const MeasuredElement* b : pending) {
    if (const MeasuredElement* a = TakeNearest(*b, left, false)) {
      pairs.emplace_back(b, a);
    } else {
      unmatched.push_back("unmatched in before: " + Label(*b));
    }
  }
  for (const MeasuredElement* a : left)
    unmatched.push_back("unmatched in after: " + Label(*a));
  return pairs;
}

std::string UnitsOf(const StepPart& part) {
  return part.units.empty() ? "?" : part.units;
}

}  // namespace

Validation CheckEmbedded(const StepPart& part, const Tolerances& tolerances) {
  Validation v;
  v.expectedName = "file";
  v.actualName = "measured";
  v.centroidTolerance =
      tolerances.centroid ? *tolerances.centroid : 1e-4 * part.diagonal;
  v.notes.push_back("measured in mm; the file's unit is " + UnitsOf(part));
  AddRead(v, part.source, part);
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemPart && e.kind != ElemSolid) continue;
    const EmbeddedProperties& file = e.embedded;
    if (file.volume)
      AddScalar(v, Label(e), Property::Volume, *file.volume, e.volume,
                tolerances.relative);
    if (file.area)
      AddScalar(v, Label(e), Property::Area, *file.area, e.area,
                tolerances.relative);
    if (file.centroid) AddPoint(v, Label(e), *file.centroid, e.centroid);
  }
  if (v.rows.size() == (part.readFailures > 0 ? 1U : 0U))
    v.notes.push_back("the file embeds no validation properties");
  return v;
}

Validation CompareParts(const StepPart& before, const StepPart& after,
                        const Tolerances& tolerances) {
  Validation v;
  v.expectedName = "before";
  v.actualName = "after";
  v.centroidTolerance =
      tolerances.centroid ? *tolerances.centroid : 1e-4 * before.diagonal;
  // Both parts are measured in the same unit, whatever their files use.
  if (before.units != after.units) {
    v.notes.push_back("before is in " + UnitsOf(before) + ", after in " +
                      UnitsOf(after) + ": both measured in mm");
  } else {
    v.notes.push_back("both files in " + UnitsOf(before));
  }
  AddRead(v, "before " + before.source, before);
  AddRead(v, "after " + after.source, after);
  AddMeasures(v, "part", before.elements.front(), after.elements.front(),
              tolerances.relative);
  for (const auto& [b, a] : MatchSolids(before, after, v.notes)) {
    const std::string label =
        b->uid == a->uid ? Label(*b) : Label(*b) + " = " + a->uid;
    AddMeasures(v, label, *b, *a, tolerances.relative);
  }
  for (TypeOfElement kind :
       {ElemBody, ElemSolid, ElemShell, ElemFace, ElemEdge}) {
    v.counts.push_back({kind, before.Count(kind), after.Count(kind)});
  }
  return v;
}
