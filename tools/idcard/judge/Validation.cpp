#include "judge/Validation.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "judge/SolidFaces.h"
#include "judge/SolidMatching.h"
#include "part/FileText.h"

bool Validation::Passed() const {
  for (const ValidationRow& row : rows) {
    if (!row.ok) return false;
  }
  return true;
}

const char* Validation::Verdict() const {
  if (!Passed()) return "fail";
  return rows.empty() ? "unchecked" : "pass";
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

// A part whose bounding box is empty had nothing to measure: a failing row
// says so, where zeros would pass for a translation that lost everything.
// Gives true when the part has geometry.
bool AddGeometry(Validation& v, const std::string& element,
                 const StepPart& part) {
  if (part.diagonal > 0.0) return true;
  ValidationRow row;
  row.element = element;
  row.property = Property::Geometry;
  row.ok = false;
  v.rows.push_back(row);
  return false;
}

// A part read with failures is never certified: its row fails.
void AddRead(Validation& v, const std::string& element, const StepPart& part) {
  if (!part.externalFiles.empty()) {
    v.notes.push_back(element + " was read with its external files: " +
                      JoinedNames(part.externalFiles));
  }
  if (part.readFailures == 0 && part.missingFiles.empty() &&
      part.findings.empty())
    return;
  if (!part.findings.empty()) {
    v.notes.push_back(element + " is damaged: " + part.findings.front().Text() +
                      (part.findings.size() > 1
                           ? " (and " +
                                 std::to_string(part.findings.size() - 1) +
                                 " more findings)"
                           : ""));
  }
  const double failed = part.readFailures + part.findings.size();
  ValidationRow row;
  row.element = element;
  row.property = Property::Read;
  row.actual[0] = failed;
  row.deviation = failed;
  row.missingFiles = JoinedNames(part.missingFiles);
  row.ok = false;
  v.rows.push_back(row);
}

void AddPoint(Validation& v, const std::string& element,
              const std::array<double, 3>& expected,
              const std::array<double, 3>& actual,
              Property property = Property::Centroid) {
  ValidationRow row;
  row.element = element;
  row.property = property;
  row.expected = expected;
  row.actual = actual;
  row.deviation = Distance(expected, actual);
  row.ok = Within(row, v.centroidTolerance);
  v.rows.push_back(row);
}

// The properties a file embeds for one element against what was measured.
void AddEmbedded(Validation& v, const std::string& label,
                 const EmbeddedProperties& file, double volume, double area,
                 const std::array<double, 3>& centroid, double relative) {
  if (file.volume)
    AddScalar(v, label, Property::Volume, *file.volume, volume, relative);
  if (file.area)
    AddScalar(v, label, Property::Area, *file.area, area, relative);
  if (file.centroid) AddPoint(v, label, *file.centroid, centroid);
}

// An assembly's count of components must be exact; the centroid of its
// notional solids is a point like any other.
void AddAssembly(Validation& v, const ValidationTarget& t) {
  if (t.embedded.children) {
    ValidationRow row;
    row.element = t.name;
    row.property = Property::Children;
    row.expected[0] = *t.embedded.children;
    row.actual[0] = t.children;
    row.deviation = std::abs(t.children - *t.embedded.children);
    row.ok = row.deviation == 0.0;
    v.rows.push_back(row);
  }
  if (t.embedded.notionalCentroid) {
    AddPoint(v, t.name, *t.embedded.notionalCentroid, t.notionalCentroid,
             Property::NotionalCentroid);
  }
}

// On a failing row, what the file's components imply for that property.
void AddImplied(ValidationRow& row, const EmbeddedProperties& implied,
                double relative, double centroidTolerance) {
  if (row.ok) return;
  std::array<double, 3> value = {0, 0, 0};
  switch (row.property) {
    case Property::Volume:
    case Property::Area: {
      const std::optional<double>& sum =
          row.property == Property::Volume ? implied.volume : implied.area;
      if (!sum) return;
      value[0] = *sum;
      row.contradicts = RelativeDeviation(value[0], row.expected[0]) > relative;
      break;
    }
    case Property::Centroid:
      if (!implied.centroid) return;
      value = *implied.centroid;
      row.contradicts = Distance(value, row.expected) > centroidTolerance;
      break;
    default:
      return;
  }
  row.implied = value;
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

// The factors between the length units exports use; a file that declares
// one unit and holds numbers in another is off by one of them.
const double kUnitFactors[] = {25.4, 10.0, 100.0, 1000.0, 304.8, 12.0};

// The factor k for which after's volume is before's times k^3 and its area
// before's times k^2, within the relative tolerance; 1 when there is none.
double ScaleBetween(const MeasuredElement& before, const MeasuredElement& after,
                    double relative) {
  const double tolerance = std::fmax(relative, 1e-6);
  const double volume = after.volume / before.volume;
  const double area = after.area / before.area;
  for (double factor : kUnitFactors) {
    for (double k : {factor, 1.0 / factor}) {
      if (std::fabs(volume / (k * k * k) - 1.0) <= tolerance &&
          std::fabs(area / (k * k) - 1.0) <= tolerance)
        return k;
    }
  }
  return 1.0;
}

// part with its measures divided by the scale k, as if in before's unit.
StepPart ScaledBack(const StepPart& part, double k) {
  StepPart scaled = part;
  scaled.diagonal /= k;
  for (MeasuredElement& e : scaled.elements) {
    if (e.volume != kPyxNeverSetMeasure) e.volume /= k * k * k;
    if (e.area != kPyxNeverSetMeasure) e.area /= k * k;
    if (e.length != kPyxNeverSetMeasure) e.length /= k;
    if (e.centroid[0] != kPyxNeverSetMeasure) {
      for (double& c : e.centroid) c /= k;
    }
  }
  return scaled;
}

std::string FactorText(double k) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", k >= 1.0 ? k : 1.0 / k);
  return k >= 1.0 ? text : std::string("1/") + text;
}

void AddScale(Validation& v, double k) {
  v.scale = k;
  v.notes.push_back("after looks scaled by " + FactorText(k) +
                    ": its unit is probably mislabelled; its solids are "
                    "compared scaled back");
  ValidationRow row;
  row.element = "after";
  row.property = Property::Scale;
  row.expected[0] = 1.0;
  row.actual[0] = k;
  row.deviation = std::fabs(k - 1.0);
  row.ok = false;
  v.rows.push_back(row);
}

void AddSolidCount(Validation& v, int before, int after) {
  ValidationRow row;
  row.element = "part";
  row.property = Property::Solids;
  row.expected[0] = before;
  row.actual[0] = after;
  row.deviation = std::abs(after - before);
  row.ok = before == after;
  v.rows.push_back(row);
}

// A solid one side lacks: a failing row, and an entry of its own.
void AddLone(Validation& v, const MeasuredElement& solid, bool missing) {
  ValidationRow row;
  row.element = Label(solid);
  row.property = missing ? Property::Missing : Property::Extra;
  (missing ? row.expected : row.actual)[0] = solid.volume;
  row.where = solid.centroid;
  row.ok = false;
  v.rows.push_back(row);
  (missing ? v.missing : v.extra)
      .push_back({solid.uid, solid.name, solid.volume, solid.centroid});
}

// The distance between the boundaries of one matched pair of solids.
struct PairShape {
  ShapeDistance distance;
  bool measured = false;
  std::string fault;
};

// Every matched pair's shape distance, the pairs side by side (each also
// measures its faces side by side); each pair alone, so that the figures
// are the same at any number of threads.
std::vector<PairShape> MeasurePairs(const SolidMatching& matching,
                                    const StepPart& before,
                                    const StepPart& after,
                                    const StepPart& other,
                                    const ComparedShapes& shapes,
                                    double scale) {
  std::vector<PairShape> measured(matching.pairs.size());
  const double spacing = ShapeDistance::Spacing(before.diagonal);
  const SolidFaces::Index beforeIndex = SolidFaces::IndexOf(before);
  const SolidFaces::Index afterIndex = SolidFaces::IndexOf(after);
  tbb::parallel_for(std::size_t{0}, measured.size(), [&](std::size_t i) {
    const auto& [b, a] = matching.pairs[i];
    // The pair's own element in after, not the copy scaled back.
    const MeasuredElement& own =
        after.elements[static_cast<std::size_t>(a - other.elements.data())];
    PairShape& pair = measured[i];
    pair.measured = ShapeDistance::Measure(
        SolidFaces::Of(before, beforeIndex, shapes.before, *b),
        SolidFaces::Of(after, afterIndex, shapes.after, own), spacing, scale,
        pair.distance, pair.fault);
  });
  return measured;
}

void AddShape(Validation& v, const std::string& label, const PairShape& pair) {
  ValidationRow row;
  row.element = label;
  row.property = Property::Shape;
  if (pair.measured) {
    row.expected[0] = static_cast<double>(pair.distance.beforePoints);
    row.actual[0] = static_cast<double>(pair.distance.afterPoints);
    row.deviation = pair.distance.deviation;
    row.shape = pair.distance;
  } else {
    v.notes.push_back("the shape of " + label +
                      " could not be measured: " + pair.fault);
    row.deviation = std::nan("");
  }
  row.ok = Within(row, *v.shapeTolerance);
  v.rows.push_back(row);
}

// A part read from an ID card keeps its measures, not its shape: the shape
// rows cannot be had, and one failing row says so.
bool AddShapeless(Validation& v, const ComparedShapes& shapes) {
  if (!shapes.before.empty() && !shapes.after.empty()) return false;
  ValidationRow row;
  row.element = "part";
  row.property = Property::Shape;
  row.expected[0] = shapes.before.empty() ? -1 : 0;
  row.actual[0] = shapes.after.empty() ? -1 : 0;
  row.deviation = std::nan("");
  row.ok = false;
  v.rows.push_back(row);
  v.notes.push_back(
      "an ID card holds no shape: the shape is measured between two STEP "
      "files");
  return true;
}

// Gives the rows from first on the elements they are about.
void Tag(Validation& v, std::size_t first,
         const std::vector<std::string>& expected,
         const std::vector<std::string>& actual) {
  for (std::size_t i = first; i < v.rows.size(); ++i) {
    v.rows[i].expectedUids = expected;
    v.rows[i].actualUids = actual;
  }
}

std::vector<std::string> RootOf(const StepPart& part) {
  if (part.elements.empty()) return {};
  return {part.elements.front().uid};
}

// Exports spell a product's name in capitals on its instances and not on
// its definition, or the other way round.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The elements a validation target stands for: the part for the root;
// else the bodies and solids named as the last name of its path that names
// any ("as1/rod-assembly_1" an instance, "nut/solid" a definition's
// sub-shape, where the definition's solids are found).
std::vector<std::string> TargetUids(const StepPart& part,
                                    const ValidationTarget& t) {
  if (t.name == part.rootName) return RootOf(part);
  std::vector<std::string> uids;
  for (std::size_t end = t.name.size(); uids.empty() && end != 0;) {
    const std::size_t slash = t.name.rfind('/', end - 1);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string name = t.name.substr(start, end - start);
    for (const MeasuredElement& e : part.elements) {
      if ((e.kind == ElemBody || e.kind == ElemSolid) && SameName(e.name, name))
        uids.push_back(e.uid);
    }
    end = slash == std::string::npos ? 0 : slash;
  }
  return uids;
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
  const bool measurable = AddGeometry(v, part.source, part);
  Tag(v, 0, RootOf(part), RootOf(part));
  if (!measurable) return v;
  // A STEP file gives every definition, instance and sub-shape with
  // properties; an ID card gives them on its part and solids.
  for (const ValidationTarget& t : part.targets) {
    const std::size_t first = v.rows.size();
    AddEmbedded(v, t.name, t.embedded, t.volume, t.area, t.centroid,
                tolerances.relative);
    AddAssembly(v, t);
    const std::vector<std::string> uids = TargetUids(part, t);
    Tag(v, first, uids, uids);
    for (std::size_t i = first; i < v.rows.size(); ++i)
      AddImplied(v.rows[i], t.implied, tolerances.relative,
                 v.centroidTolerance);
  }
  for (const MeasuredElement& e : part.elements) {
    if (!part.targets.empty()) break;
    if (e.kind != ElemPart && e.kind != ElemSolid) continue;
    const std::size_t first = v.rows.size();
    AddEmbedded(v, Label(e), e.embedded, e.volume, e.area, e.centroid,
                tolerances.relative);
    Tag(v, first, {e.uid}, {e.uid});
  }
  if (v.rows.size() ==
      (part.readFailures > 0 || !part.findings.empty() ? 1U : 0U))
    v.notes.push_back("the file embeds no validation properties");
  return v;
}

Validation CompareParts(const StepPart& before, const StepPart& after,
                        const Tolerances& tolerances,
                        const ComparedShapes* shapes) {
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
  Tag(v, 0, RootOf(before), {});
  std::size_t first = v.rows.size();
  AddRead(v, "after " + after.source, after);
  Tag(v, first, {}, RootOf(after));
  first = v.rows.size();
  const bool measurable = AddGeometry(v, "before " + before.source, before);
  Tag(v, first, RootOf(before), {});
  first = v.rows.size();
  const bool afterMeasurable = AddGeometry(v, "after " + after.source, after);
  Tag(v, first, {}, RootOf(after));
  if (!afterMeasurable || !measurable) return v;
  const double k = ScaleBetween(before.elements.front(), after.elements.front(),
                                tolerances.relative);
  first = v.rows.size();
  if (k != 1.0) AddScale(v, k);
  Tag(v, first, {}, RootOf(after));
  first = v.rows.size();
  const StepPart scaled = k != 1.0 ? ScaledBack(after, k) : StepPart();
  const StepPart& other = k != 1.0 ? scaled : after;
  AddMeasures(v, "part", before.elements.front(), other.elements.front(),
              tolerances.relative);
  AddSolidCount(v, before.Count(ElemSolid), after.Count(ElemSolid));
  if (shapes) {
    v.shapeTolerance =
        tolerances.shape ? *tolerances.shape : 1e-4 * before.diagonal;
  }
  const bool shaped = shapes && !AddShapeless(v, *shapes);
  Tag(v, first, RootOf(before), RootOf(after));
  const SolidMatching matching = MatchSolids(before, other);
  const std::vector<PairShape> pairShapes =
      shaped ? MeasurePairs(matching, before, after, other, *shapes, k)
             : std::vector<PairShape>();
  for (std::size_t i = 0; i < matching.pairs.size(); ++i) {
    const auto& [b, a] = matching.pairs[i];
    const std::string label =
        b->uid == a->uid ? Label(*b) : Label(*b) + " = " + a->uid;
    first = v.rows.size();
    AddMeasures(v, label, *b, *a, tolerances.relative);
    if (shaped) AddShape(v, label, pairShapes[i]);
    Tag(v, first, {b->uid}, {a->uid});
  }
  for (const MeasuredElement* b : matching.missing) {
    first = v.rows.size();
    AddLone(v, *b, true);
    Tag(v, first, {b->uid}, {});
  }
  for (const MeasuredElement* a : matching.extra) {
    first = v.rows.size();
    AddLone(v, *a, false);
    Tag(v, first, {}, {a->uid});
  }
  for (TypeOfElement kind :
       {ElemBody, ElemSolid, ElemShell, ElemFace, ElemEdge}) {
    v.counts.push_back({kind, before.Count(kind), after.Count(kind)});
  }
  return v;
}
