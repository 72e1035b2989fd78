#include "judge/check/CheckEmbedded.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "judge/check/CheckPmi.h"
#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

// The properties a file embeds for one element against what was measured.
void AddEmbedded(RowMaker& rows, const EmbeddedProperties& file, double volume,
                 double area, const std::array<double, 3>& centroid) {
  if (file.volume) {
    rows.Relative(Property::Volume, ToleranceKind::Volume, *file.volume,
                  volume);
  }
  if (file.area)
    rows.Relative(Property::Area, ToleranceKind::Area, *file.area, area);
  if (file.centroid) {
    rows.Point(Property::Centroid, ToleranceKind::Centroid, *file.centroid,
               centroid);
  }
}

// An assembly's count of components must be exact; the centroid of its
// notional solids is a point like any other.
void AddAssembly(RowMaker& rows, const ValidationTarget& t) {
  if (t.embedded.children)
    rows.Count(Property::Children, *t.embedded.children, t.children);
  if (t.embedded.notionalCentroid) {
    rows.Point(Property::NotionalCentroid, ToleranceKind::NotionalCentroid,
               *t.embedded.notionalCentroid, t.notionalCentroid);
  }
}

// On a failing row that was read, what the file's components imply for
// that property, and whether the file's value departs from it by more than
// the failure level.
void AddImplied(ValidationRow& row, const EmbeddedProperties& implied,
                const Validation& v) {
  if (!row.Failed() || row.NotRead()) return;
  switch (row.property) {
    case Property::Volume:
    case Property::Area: {
      const std::optional<double>& sum =
          row.property == Property::Volume ? implied.volume : implied.area;
      if (!sum) return;
      const double file = std::get<side::Scalar>(row.expected).value;
      row.implied = side::Scalar{*sum};
      const ToleranceKind kind = row.property == Property::Volume
                                     ? ToleranceKind::Volume
                                     : ToleranceKind::Area;
      row.contradicts =
          RelativeDeviation(*sum, file) > v.policy.FailureLimit(kind, file);
      return;
    }
    case Property::Centroid: {
      if (!implied.centroid) return;
      const std::array<double, 3>& file =
          std::get<side::Point>(row.expected).at;
      row.implied = side::Point{*implied.centroid};
      row.contradicts = Distance(*implied.centroid, file) > v.centroidTolerance;
      return;
    }
    default:
      return;
  }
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

// A STEP file gives every definition, instance and sub-shape with
// properties. An assembly that holds a part not read was not measured
// whole.
void AddTargets(Validation& v, const StepPart& part) {
  for (const ValidationTarget& t : part.targets) {
    const std::vector<std::string> uids = TargetUids(part, t);
    RowMaker rows(v, t.name, uids, uids);
    rows.Unread(false, !ReadWhole(part, uids));
    const std::size_t first = v.rows.size();
    AddEmbedded(rows, t.embedded, t.volume, t.area, t.centroid);
    AddAssembly(rows, t);
    for (std::size_t i = first; i < v.rows.size(); ++i)
      AddImplied(v.rows[i], t.implied, v);
  }
}

// An ID card gives the properties on its part and solids.
void AddElements(Validation& v, const StepPart& part) {
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemPart && e.kind != ElemSolid) continue;
    RowMaker rows(v, Label(e), {e.uid}, {e.uid});
    rows.Unread(false, !ReadWhole(part, {e.uid}));
    AddEmbedded(rows, e.embedded, e.volume, e.area, e.centroid);
  }
}

std::string UnitsOf(const StepPart& part) {
  return part.units.empty() ? "?" : part.units;
}

}  // namespace

Validation CheckEmbedded(const StepPart& part, const Policy& policy) {
  Validation v;
  v.expectedName = "file";
  v.actualName = "measured";
  v.policy = policy;
  v.diagonal = part.diagonal;
  v.centroidTolerance =
      policy.FailureLimit(ToleranceKind::Centroid, part.diagonal);
  v.notes.push_back("measured in mm; the file's unit is " + UnitsOf(part));
  RowMaker partRows(v, part.source, RootOf(part), RootOf(part));
  const bool whole = partRows.Read(part);
  if (!partRows.Geometry(part)) return v;
  if (part.targets.empty()) {
    AddElements(v, part);
  } else {
    AddTargets(v, part);
  }
  AddPmiRows(v, part);
  if (v.rows.size() == (whole ? 0U : 1U))
    v.notes.push_back("the file embeds no validation properties");
  return v;
}

}  // namespace idcard
