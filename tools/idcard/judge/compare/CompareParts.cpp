#include "judge/compare/CompareParts.h"

#include <tbb/parallel_for.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "judge/compare/ComparePmi.h"
#include "judge/compare/PlacingBack.h"
#include "judge/compare/SolidMatching.h"
#include "judge/compare/SolidScale.h"
#include "judge/rows/RowMaker.h"
#include "measure/distance/SolidFaces.h"

namespace idcard {

namespace {

// The three measures of one element against another's.
void AddMeasures(RowMaker& rows, const MeasuredElement& expected,
                 const MeasuredElement& actual) {
  rows.Relative(Property::Volume, ToleranceKind::Volume, expected.volume,
                actual.volume);
  rows.Relative(Property::Area, ToleranceKind::Area, expected.area,
                actual.area);
  rows.Point(Property::Centroid, ToleranceKind::Centroid, expected.centroid,
             actual.centroid);
}

// How far the volumes and areas of one solid may differ and still be taken
// for the same, where a scale or a placement is sought: the lower level of
// the two kinds, at the part's own values.
double AgreedShare(const Policy& policy, const MeasuredElement& part) {
  return std::fmin(policy.AgreementLimit(ToleranceKind::Volume, part.volume),
                   policy.AgreementLimit(ToleranceKind::Area, part.area));
}

SolidScale SizeOf(const MeasuredElement& e) { return {e.volume, e.area}; }

std::vector<SolidScale> SolidSizes(const StepPart& part) {
  std::vector<SolidScale> sizes;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemSolid) sizes.push_back(SizeOf(e));
  }
  return sizes;
}

// The factor k for which after's numbers are before's times k: the one the
// whole part fits; where it fits none (a solid changed, or one lacks), the
// one most solids agree on; 1 when there is none.
double ScaleBetween(const StepPart& before, const StepPart& after,
                    double relative) {
  const std::optional<double> whole =
      SolidScale::Between(SizeOf(before.elements.front()),
                          SizeOf(after.elements.front()), relative);
  if (whole) return *whole;
  return SolidScale::Agreed(SolidSizes(before), SolidSizes(after), relative);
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

void AddScale(Validation& v, const StepPart& after, double k) {
  v.scale = k;
  RowMaker rows(v, "after", {}, RootOf(after));
  v.notes.push_back("after looks scaled by " + FactorText(k) +
                    ": its unit is probably mislabelled; its solids are "
                    "compared scaled back");
  rows.Add(Property::Scale, side::Scale{1.0}, side::Scale{k},
           std::fabs(k - 1.0), RowResult::Fail);
}

// A failing row where after's solids are placed otherwise, a passing one
// where they are placed as before's; placed otherwise, notes that say so
// and whether its rotation is only the least one.
void AddPlacement(Validation& v, const StepPart& after,
                  const SolidPlacement& found) {
  if (found.differs) {
    v.placement = found.placement;
    v.notes.push_back(
        "after's solids are placed otherwise (another origin or "
        "orientation): they are compared placed back");
    if (!found.placement.rotationDetermined) {
      v.notes.push_back(
          "the solids the placement is fitted on lie on one line: a "
          "rotation about it cannot be told");
    }
  }
  RowMaker rows(v, "after", {}, RootOf(after));
  ValidationRow& row = rows.Apart(
      Property::Placement, ToleranceKind::Centroid, side::Placement(),
      side::Placement{found.placement}, found.deviation);
  row.placement = found;
}

LoneSolid LoneOf(const MeasuredElement& solid) {
  return {solid.uid, solid.name, solid.volume, solid.centroid};
}

// A solid one side lacks: a failing row, and an entry of its own.
void AddLone(Validation& v, const MeasuredElement& solid, bool missing) {
  const LoneSolid lone = LoneOf(solid);
  const std::vector<std::string> own = {solid.uid};
  RowMaker rows(v, Label(solid), missing ? own : std::vector<std::string>(),
                missing ? std::vector<std::string>() : own);
  if (missing) {
    rows.Add(Property::Missing, side::Lone{lone}, side::None(), 0.0,
             RowResult::Fail);
  } else {
    rows.Add(Property::Extra, side::None(), side::Lone{lone}, 0.0,
             RowResult::Fail);
  }
  (missing ? v.missing : v.extra).push_back(lone);
}

// The distance between the boundaries of one matched pair of solids.
struct PairShape {
  ShapeDistance distance;
  bool measured = false;
  std::string fault;
};

// Every matched pair's shape distance, the pairs side by side (each also
// measures its faces side by side); each pair alone, so that the figures
// are the same at any number of threads. after's faces are moved by
// placing first.
std::vector<PairShape> MeasurePairs(const SolidMatching& matching,
                                    const StepPart& before,
                                    const StepPart& after,
                                    const StepPart& other,
                                    const ComparedShapes& shapes, double scale,
                                    const gp_Trsf& placing) {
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
        Moved(SolidFaces::Of(after, afterIndex, shapes.after, own), placing),
        spacing, scale, pair.distance, pair.fault);
    if (pair.measured) AtOwnPlacement(pair.distance, placing);
  });
  return measured;
}

void AddShape(Validation& v, RowMaker& rows, const std::string& label,
              const PairShape& pair) {
  if (!pair.measured) {
    v.notes.push_back("the shape of " + label +
                      " could not be measured: " + pair.fault);
    rows.Add(Property::Shape, side::Sampled(), side::Sampled(), std::nan(""),
             RowResult::Fail);
    return;
  }
  const ShapeDistance& d = pair.distance;
  ValidationRow& row = rows.Apart(Property::Shape, ToleranceKind::Shape,
                                  side::Sampled{d.beforePoints},
                                  side::Sampled{d.afterPoints}, d.deviation);
  row.shape = d;
}

// A part read from an ID card keeps its measures, not its shape: the shape
// rows cannot be had, and one failing row says so.
bool AddShapeless(Validation& v, RowMaker& rows, const ComparedShapes& shapes) {
  if (!shapes.before.empty() && !shapes.after.empty()) return false;
  const auto sideOf = [](const std::vector<TopoDS_Shape>& side) -> RowSide {
    if (side.empty()) return side::NoShape();
    return side::Sampled();
  };
  rows.Add(Property::Shape, sideOf(shapes.before), sideOf(shapes.after),
           std::nan(""), RowResult::Fail);
  v.notes.push_back(
      "an ID card holds no shape: the shape is measured between two STEP "
      "files");
  return true;
}

// The file's length unit as it names it, spelt out where it is a common one
// ("in" reads as a word otherwise).
std::string UnitsOf(const StepPart& part) {
  static const std::pair<const char*, const char*> kSpelt[] = {
      {"mm", "millimetres"},
      {"cm", "centimetres"},
      {"m", "metres"},
      {"in", "inches"},
      {"ft", "feet"}};
  if (part.units.empty()) return "not named";
  for (const auto& [unit, words] : kSpelt) {
    if (part.units == unit) return part.units + " (" + words + ")";
  }
  return part.units;
}

void AddUnits(Validation& v, const StepPart& before, const StepPart& after) {
  // Both parts are measured in the same unit, whatever their files use.
  if (before.units != after.units) {
    v.notes.push_back("length unit: before's " + UnitsOf(before) +
                      ", after's " + UnitsOf(after) + "; both measured in mm");
  } else {
    v.notes.push_back("length unit of both files: " + UnitsOf(before));
  }
}

// Each matched pair's measures, and its shape where shaped.
void AddPairs(Validation& v, const SolidMatching& matching,
              const std::vector<PairShape>& pairShapes) {
  for (std::size_t i = 0; i < matching.pairs.size(); ++i) {
    const auto& [b, a] = matching.pairs[i];
    const std::string label =
        b->uid == a->uid ? Label(*b) : Label(*b) + " = " + a->uid;
    RowMaker rows(v, label, {b->uid}, {a->uid});
    AddMeasures(rows, *b, *a);
    if (!pairShapes.empty()) AddShape(v, rows, label, pairShapes[i]);
  }
}

}  // namespace

Validation CompareParts(const StepPart& before, const StepPart& after,
                        const Policy& policy, const ComparedShapes* shapes) {
  Validation v;
  v.expectedName = "before";
  v.actualName = "after";
  v.policy = policy;
  v.diagonal = before.diagonal;
  v.centroidTolerance =
      policy.FailureLimit(ToleranceKind::Centroid, before.diagonal);
  AddUnits(v, before, after);
  RowMaker beforeRows(v, "before " + before.source, RootOf(before), {});
  RowMaker afterRows(v, "after " + after.source, {}, RootOf(after));
  beforeRows.Read(before);
  afterRows.Read(after);
  const bool measurable = beforeRows.Geometry(before);
  if (!afterRows.Geometry(after) || !measurable) return v;
  const double agreed = AgreedShare(policy, before.elements.front());
  const double k = ScaleBetween(before, after, agreed);
  if (k != 1.0) AddScale(v, after, k);
  const StepPart scaled = k != 1.0 ? ScaledBack(after, k) : StepPart();
  const StepPart& unplaced = k != 1.0 ? scaled : after;
  const std::optional<SolidPlacement> placement = SolidPlacement::Find(
      before, unplaced, agreed,
      policy.AgreementLimit(ToleranceKind::Centroid, before.diagonal));
  if (placement) AddPlacement(v, after, *placement);
  const bool placedBack = placement && placement->differs;
  const StepPart placed =
      placedBack ? placement->PlacedBack(unplaced) : StepPart();
  const StepPart& other = placedBack ? placed : unplaced;
  RowMaker partRows(v, "part", RootOf(before), RootOf(after));
  partRows.Unread(!ReadWhole(before, RootOf(before)),
                  !ReadWhole(after, RootOf(after)));
  AddMeasures(partRows, before.elements.front(), other.elements.front());
  partRows.Unread(false, false)
      .Count(Property::Solids, before.Count(ElemSolid), after.Count(ElemSolid));
  if (shapes) {
    v.shapeTolerance =
        policy.FailureLimit(ToleranceKind::Shape, before.diagonal);
  }
  const bool shaped = shapes && !AddShapeless(v, partRows, *shapes);
  const SolidMatching matching = MatchSolids(before, other);
  AddPairs(v, matching,
           shaped ? MeasurePairs(matching, before, after, other, *shapes, k,
                                 PlacingBack(placement, k))
                  : std::vector<PairShape>());
  for (const MeasuredElement* b : matching.missing) AddLone(v, *b, true);
  for (const MeasuredElement* a : matching.extra) AddLone(v, *a, false);
  ComparePmi(v, before, other, matching);
  for (TypeOfElement kind :
       {ElemBody, ElemSolid, ElemShell, ElemFace, ElemEdge}) {
    v.counts.push_back({kind, before.Count(kind), after.Count(kind)});
  }
  return v;
}

}  // namespace idcard
