#include "judge/compare/ComparePmi.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "judge/compare/PmiCarriers.h"
#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

using UidMap = std::unordered_map<std::string, std::string>;

// Whether an element of before's applies to what one of after's applies
// to: each face and edge of before's has its partner, and those partners
// are all after's applies to.
class PmiGeometry {
 public:
  PmiGeometry(const StepPart& before, const StepPart& after,
              const SolidMatching& matching, double tolerance)
      : myMatched(MatchPmiCarriers(before, after, matching, tolerance)) {}

  bool Same(const PmiElement& b, const PmiElement& a) const {
    std::set<std::string> mapped;
    for (const std::string& uid : b.uids) {
      const auto found = myMatched.find(uid);
      if (found == myMatched.end()) return false;
      mapped.insert(found->second);
    }
    return mapped == std::set<std::string>(a.uids.begin(), a.uids.end());
  }

 private:
  UidMap myMatched;  // before's face or edge to after's
};

void AddCount(Validation& v, const std::string& what, int expected,
              int actual) {
  if (expected == 0 && actual == 0) return;
  // About no face: the rows of the elements show those that failed.
  RowMaker(v, what, {}, {})
      .Add(Property::Pmi, side::Count{expected}, side::Count{actual},
           static_cast<double>(actual - expected), PassIf(expected <= actual));
}

void AddCounts(Validation& v, const StepPart& before, const StepPart& after) {
  for (PmiCategory category : kPmiCategories) {
    AddCount(v, PmiCategoryName(category), before.pmi.Count(category),
             after.pmi.Count(category));
  }
  AddCount(v, "PMI annotations", before.pmi.annotations, after.pmi.annotations);
  AddCount(v, "PMI views", before.pmi.views, after.pmi.views);
}

// States an element's value and the faces it applies to, by name where
// they have one.
class PmiStating {
 public:
  explicit PmiStating(const StepPart& part) {
    for (const MeasuredElement& e : part.elements) myLabels[e.uid] = Label(e);
  }

  side::Text operator()(const PmiElement& e) const {
    std::string on;
    for (const std::string& uid : e.uids) {
      const auto found = myLabels.find(uid);
      on += (on.empty() ? " on " : ", ") +
            (found != myLabels.end() ? found->second : uid);
    }
    return {e.text + on};
  }

 private:
  UidMap myLabels;
};

// Pairs before's elements with after's, first those alike in every way,
// then those of one kind on the same faces and edges; the rest have no
// partner. An element on no face or edge (on supplemental geometry) has no
// geometry to pair it by: it pairs by its identity alone, its kind and text.
class PmiPairing {
 public:
  PmiPairing(const StepPart& before, const StepPart& after,
             const PmiGeometry& geometry)
      : myBefore(before.pmi.elements),
        myAfter(after.pmi.elements),
        myPartner(myBefore.size(), kNone),
        myTaken(myAfter.size(), false) {
    Pair(geometry, true);
    Pair(geometry, false);
  }

  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  // before's element i's partner in after, or kNone.
  std::size_t PartnerOf(std::size_t i) const { return myPartner[i]; }
  bool Taken(std::size_t j) const { return myTaken[j]; }

 private:
  void Pair(const PmiGeometry& geometry, bool sameText) {
    for (std::size_t i = 0; i < myBefore.size(); ++i) {
      if (myPartner[i] != kNone) continue;
      const PmiElement& b = myBefore[i];
      if (!sameText && b.uids.empty()) continue;
      for (std::size_t j = 0; j < myAfter.size(); ++j) {
        const PmiElement& a = myAfter[j];
        if (myTaken[j] || a.kind != b.kind || (sameText && a.text != b.text) ||
            !geometry.Same(b, a))
          continue;
        myPartner[i] = j;
        myTaken[j] = true;
        break;
      }
    }
  }

  const std::vector<PmiElement>& myBefore;
  const std::vector<PmiElement>& myAfter;
  std::vector<std::size_t> myPartner;
  std::vector<bool> myTaken;
};

void AddElements(Validation& v, const StepPart& before, const StepPart& after,
                 const PmiPairing& pairing) {
  const std::vector<PmiElement>& bs = before.pmi.elements;
  const std::vector<PmiElement>& as = after.pmi.elements;
  const PmiStating beforeStated(before), afterStated(after);
  for (std::size_t i = 0; i < bs.size(); ++i) {
    const PmiElement& b = bs[i];
    const std::size_t j = pairing.PartnerOf(i);
    if (j == PmiPairing::kNone) {
      RowMaker(v, b.id + " " + b.kind, b.uids, {})
          .Add(Property::Pmi, beforeStated(b), side::None(), std::nullopt,
               RowResult::Fail);
      continue;
    }
    const PmiElement& a = as[j];
    const std::string label = b.id == a.id ? b.id : b.id + " = " + a.id;
    RowMaker(v, label + " " + b.kind, b.uids, a.uids)
        .Add(Property::Pmi, beforeStated(b), afterStated(a), std::nullopt,
             PassIf(a.text == b.text));
  }
  for (std::size_t j = 0; j < as.size(); ++j) {
    if (pairing.Taken(j)) continue;
    const PmiElement& a = as[j];
    RowMaker(v, a.id + " " + a.kind, {}, a.uids)
        .Add(Property::Pmi, side::None(), afterStated(a), std::nullopt,
             RowResult::Fail);
  }
}

}  // namespace

// A part read again without its PMI (reading it faulted) has none to
// compare: one row not read says so, where its elements would all seem
// lost or gained.
bool AddUnread(Validation& v, const StepPart& before, const StepPart& after) {
  if (before.pmiFault.empty() && after.pmiFault.empty()) return false;
  const auto sideOf = [](const StepPart& part) -> RowSide {
    if (!part.pmiFault.empty()) return side::NotRead();
    return side::Count{static_cast<long>(part.pmi.elements.size())};
  };
  v.notes.push_back("the semantic PMI of " +
                    std::string(before.pmiFault.empty() ? "after" : "before") +
                    " could not be read: it is not compared");
  RowMaker(v, "PMI", {}, {})
      .Add(Property::Pmi, sideOf(before), sideOf(after), std::nullopt,
           RowResult::Fail);
  return true;
}

void ComparePmi(Validation& v, const StepPart& before, const StepPart& after,
                const SolidMatching& matching) {
  if (AddUnread(v, before, after)) return;
  AddCounts(v, before, after);
  if (before.pmi.elements.empty() && after.pmi.elements.empty()) return;
  const PmiGeometry geometry(before, after, matching, v.centroidTolerance);
  AddElements(v, before, after, PmiPairing(before, after, geometry));
}

}  // namespace idcard
