/*
 * Turns the findings of the quality check into rows of a Validation, for one part alone or for two
 * parts against each other. PartQuality runs the check, and its result goes to MarkFindings, which
 * writes the defects onto the elements, and to AddQualityRows or AddQualityComparison, which go
 * through the criteria in their fixed order. The comparison first groups each side's findings by
 * criterion and kind, then sets the groups side by side. An absent result means quality was not
 * judged, while an empty list means it was judged and nothing was found.
 */
#include "judge/quality/QualityRows.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "judge/quality/QualityCheck.h"
#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

Property PropertyOf(QualityCriterion criterion) {
  switch (criterion) {
    case QualityCriterion::Solid:
      return Property::Solid;
    case QualityCriterion::Validity:
      return Property::Validity;
    case QualityCriterion::Closed:
      return Property::Closed;
    case QualityCriterion::Gap:
      return Property::Gap;
    case QualityCriterion::Small:
      return Property::Small;
    case QualityCriterion::Thin:
      return Property::Thin;
    case QualityCriterion::Intersection:
      return Property::Intersection;
  }
  // The switch has no default, so this is reached only by a value outside the enumerators.
  return Property::Validity;
}

// Six decimals, never an exponent: 0.25 becomes "0.250000", and a value under half a millionth
// reads as zero. The buffer holds 31 characters and snprintf cuts what is longer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// What the criterion allows, as the row's expected side says it.
std::string Allowed(QualityCriterion criterion, const QualityLimits& limits,
                    double diagonal) {
  // The limits scale with the diagonal: with the default shares and a diagonal of 250, the gap
  // text ends in 0.250000 and the small text reads "edges >= 0.025000 long".
  switch (criterion) {
    case QualityCriterion::Solid:
      return "every declared solid made";
    case QualityCriterion::Validity:
      return "valid";
    case QualityCriterion::Closed:
      return "no free or non-manifold edge";
    case QualityCriterion::Gap:
      return "tolerances <= " + Number(limits.GapFor(diagonal));
    case QualityCriterion::Small:
      return "edges >= " + Number(limits.SmallFor(diagonal)) + " long";
    case QualityCriterion::Thin:
      return "faces >= " + Number(limits.ThinFor(diagonal)) + " wide";
    case QualityCriterion::Intersection:
      return "no faces crossing";
  }
  return "";
}

int Solids(const StepPart& part) { return part.Count(ElemSolid); }

std::string NoneIn(const StepPart& part) {
  const int solids = Solids(part);
  return "none in " + std::to_string(solids) +
         (solids == 1 ? " solid" : " solids");
}

// The row's result from the finding's: a warning passes the exit status.
RowResult ResultOf(bool fails) {
  return fails ? RowResult::Fail : RowResult::Warning;
}

// A part without shapes: its quality not judged.
// A part without shapes: its quality not judged, nor, in a comparison,
// the other side's against it.
void AddUnjudged(Validation& validation, const StepPart& before,
                 const StepPart& after, RowSide expected, RowSide actual) {
  RowMaker(validation, Label(after.elements.front()), RootOf(before),
           RootOf(after))
      .Add(Property::Validity, std::move(expected), std::move(actual),
           std::nullopt, RowResult::NotChecked);
}

// The argument tells whether this side was judged. Called once for each side, it puts the missing
// shapes on the side that lacks them; where both lack them, both say so.
RowSide UnjudgedSide(bool shapes) {
  if (shapes) return side::Quality{"not compared: the other side has none"};
  return side::NoShape();
}

}  // namespace

// No shapes gives nullopt rather than an empty list, because the row functions would report an
// empty list as passing every criterion.
QualityFound PartQuality(const StepPart& part,
                         const std::vector<TopoDS_Shape>& shapes,
                         const QualityLimits& limits) {
  if (shapes.empty()) return std::nullopt;
  return FindQuality(part, shapes, limits);
}

void MarkFindings(StepPart& part, const QualityFound& found) {
  if (!found) return;
  // The set drops repeats: two failing findings of kind "free edges" on one solid leave a single
  // "fail: free edges" on it. It also sorts, so failures come before warnings.
  std::map<std::string, std::set<std::string>> on;
  for (const QualityFinding& f : *found) {
    const std::string said = (f.fails ? "fail: " : "warning: ") + f.kind;
    on[f.solidUid].insert(said);
    for (const std::string& uid : f.uids) on[uid].insert(said);
  }
  for (MeasuredElement& e : part.elements) {
    const auto it = on.find(e.uid);
    // Replaces whatever the element held in quality; an element without findings keeps its old
    // content.
    if (it != on.end()) e.quality.assign(it->second.begin(), it->second.end());
  }
}

void AddQualityRows(Validation& validation, const StepPart& part,
                    const QualityFound& judged, const QualityLimits& limits) {
  if (!judged) {
    AddUnjudged(validation, part, part, side::Quality{"valid"},
                side::NoShape());
    return;
  }
  const std::vector<QualityFinding>& found = *judged;
  const std::vector<std::string> root = RootOf(part);
  for (const QualityCriterion criterion : kQualityCriteria) {
    const side::Quality allowed{Allowed(criterion, limits, part.diagonal)};
    bool any = false;
    // Findings arrive solid by solid, so the whole list is scanned once per criterion to bring the
    // rows out criterion by criterion.
    for (const QualityFinding& f : found) {
      if (f.criterion != criterion) continue;
      any = true;
      RowMaker(validation, f.solid, f.uids, f.uids)
          .Add(PropertyOf(criterion), allowed, side::Quality{f.text}, f.measure,
               ResultOf(f.fails));
    }
    // Saying that every declared solid was made needs a declaration, so without declaredSolids the
    // Solid criterion gets no passing row.
    if (!any && (criterion != QualityCriterion::Solid || part.declaredSolids)) {
      RowMaker(validation, Label(part.elements.front()), root, root)
          .Add(PropertyOf(criterion), allowed, side::Quality{NoneIn(part)},
               std::nullopt, RowResult::Pass);
    }
  }
}

namespace {

// One side's findings of one kind of defect.
struct KindFound {
  // Points into the vector given to Grouped, which must outlive the group and not be changed
  // meanwhile.
  std::vector<const QualityFinding*> findings;
  std::set<std::string> uids;
  std::set<std::string> solids;
  // True as soon as one finding of the kind fails, even if the others only warn.
  bool fails = false;
};

using ByKind = std::map<std::pair<QualityCriterion, std::string>, KindFound>;

ByKind Grouped(const std::vector<QualityFinding>& found) {
  ByKind grouped;
  for (const QualityFinding& f : found) {
    KindFound& kind = grouped[{f.criterion, f.kind}];
    kind.findings.push_back(&f);
    kind.uids.insert(f.uids.begin(), f.uids.end());
    kind.solids.insert(f.solid);
    kind.fails = kind.fails || f.fails;
  }
  return grouped;
}

// A side's findings of one kind as the row says them.
std::string Said(const KindFound* kind) {
  // A null group means the side lacks this defect. A single finding is quoted in full; several are
  // summed up by distinct solid labels, so three findings of "free edges" over two solids read
  // "free edges on 2 solids".
  if (!kind) return "none";
  if (kind->findings.size() == 1) return kind->findings.front()->text;
  return kind->findings.front()->kind + " on " +
         std::to_string(kind->solids.size()) + " solids";
}

// The element the row is named after: the solid's label if just one solid has the defect,
// otherwise the part's. After's group takes precedence, and at least one of the two groups must be
// non-null.
std::string Solid(const KindFound* before, const KindFound* after,
                  const std::string& part) {
  const KindFound* side = after ? after : before;
  return side->solids.size() == 1 ? *side->solids.begin() : part;
}

std::vector<std::string> Uids(const KindFound* kind) {
  return kind ? std::vector<std::string>(kind->uids.begin(), kind->uids.end())
              : std::vector<std::string>();
}

// before's and after's findings of one kind of defect: after fails only
// where it has the defect on more solids than before.
void CompareKind(Validation& v, QualityCriterion criterion,
                 const std::string& kind, const KindFound* before,
                 const KindFound* after, const std::string& allowed,
                 const std::string& part) {
  // Solids are counted, not findings, so more findings on the same solid do not make after worse.
  // One solid before and three after gives a deviation of 2 and a fail or warning; three before
  // and one after gives -2, a pass and a note.
  const std::size_t had = before ? before->solids.size() : 0;
  const std::size_t has = after ? after->solids.size() : 0;
  // has > had means has is at least 1, so after is non-null where it is dereferenced.
  const RowResult result = has > had ? ResultOf(after->fails) : RowResult::Pass;
  RowMaker(v, Solid(before, after, part), Uids(before), Uids(after))
      .Add(PropertyOf(criterion), side::Quality{Said(before)},
           side::Quality{Said(after)},
           static_cast<double>(has) - static_cast<double>(had), result);
  if (has < had) {
    v.notes.push_back("quality got better: " + kind + " on " +
                      std::to_string(had) + " solids before, " +
                      std::to_string(has) + " after (" + allowed + ")");
  }
}

}  // namespace

void AddQualityComparison(Validation& validation, const StepPart& before,
                          const QualityFound& beforeFound,
                          const StepPart& after, const QualityFound& afterFound,
                          const QualityLimits& limits) {
  if (!beforeFound || !afterFound) {
    AddUnjudged(validation, before, after,
                UnjudgedSide(beforeFound.has_value()),
                UnjudgedSide(afterFound.has_value()));
    return;
  }
  // Both maps hold pointers into the two findings lists and must live until the last CompareKind
  // call.
  const ByKind was = Grouped(*beforeFound), is = Grouped(*afterFound);
  const std::string part = Label(after.elements.front());
  const std::vector<std::string> beforeRoot = RootOf(before);
  const std::vector<std::string> afterRoot = RootOf(after);
  for (const QualityCriterion criterion : kQualityCriteria) {
    // Measured on after's diagonal; the limit shows up only in the note on an improvement, as the
    // rows carry the findings of both sides.
    const std::string allowed = Allowed(criterion, limits, after.diagonal);
    // The union of both sides' kinds, so a defect that vanished gets a row as well as one that is
    // new; each kind is compared once.
    std::set<std::string> kinds;
    for (const ByKind* side : {&was, &is}) {
      for (const auto& [key, found] : *side)
        if (key.first == criterion) kinds.insert(key.second);
    }
    for (const std::string& kind : kinds) {
      // Gives null where the side has no finding of this kind, which CompareKind counts as zero
      // solids.
      auto in = [&](const ByKind& side) {
        const auto it = side.find({criterion, kind});
        return it == side.end() ? nullptr : &it->second;
      };
      CompareKind(validation, criterion, kind, in(was), in(is), allowed, part);
    }
    // With no finding on either side the criterion still gets one passing row, except Solid when
    // after has no declaredSolids.
    if (kinds.empty() &&
        (criterion != QualityCriterion::Solid || after.declaredSolids)) {
      RowMaker(validation, part, beforeRoot, afterRoot)
          .Add(PropertyOf(criterion), side::Quality{NoneIn(before)},
               side::Quality{NoneIn(after)}, std::nullopt, RowResult::Pass);
    }
  }
}

}  // namespace idcard
