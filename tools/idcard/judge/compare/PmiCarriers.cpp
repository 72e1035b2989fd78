#include "judge/compare/PmiCarriers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "judge/compare/Assignment.h"
#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

using UidMap = std::unordered_map<std::string, std::string>;

// Each face's and edge's solid, by UID, where the part gives its solids'
// children (a part read from an ID card does not).
UidMap SolidOfEach(const StepPart& part) {
  std::unordered_map<std::string, const MeasuredElement*> byUid;
  for (const MeasuredElement& e : part.elements) byUid[e.uid] = &e;
  UidMap solidOf;
  const auto children = [&byUid](const std::string& uid) {
    const auto found = byUid.find(uid);
    return found == byUid.end() ? std::vector<std::string>()
                                : found->second->children;
  };
  for (const MeasuredElement& solid : part.elements) {
    if (solid.kind != ElemSolid) continue;
    for (const std::string& shell : solid.children) {
      for (const std::string& face : children(shell)) {
        solidOf.emplace(face, solid.uid);
        for (const std::string& edge : children(face))
          solidOf.emplace(edge, solid.uid);
      }
    }
  }
  return solidOf;
}

// A face or edge that PMI applies to, with what it may be paired within:
// the UID of before's solid it is on (for after's, its solid's partner in
// before), empty for one on no solid or where solids do not tell.
struct Carrier {
  const MeasuredElement* element;
  std::string within;
  double rank;  // its place among its part's carriers, 0 to 1
};

constexpr const char* kUnpartnered = "\n";  // after's solid has no partner

std::vector<Carrier> Carriers(const StepPart& part, const UidMap& within) {
  std::set<std::string> uids;
  for (const PmiElement& e : part.pmi.elements)
    uids.insert(e.uids.begin(), e.uids.end());
  std::vector<Carrier> carriers;
  for (const MeasuredElement& e : part.elements) {
    if (uids.count(e.uid) == 0 || !std::isfinite(e.centroid[0])) continue;
    const auto found = within.find(e.uid);
    carriers.push_back(
        {&e, found == within.end() ? std::string() : found->second, 0.0});
  }
  for (std::size_t i = 0; i < carriers.size(); ++i)
    carriers[i].rank = static_cast<double>(i) / carriers.size();
  return carriers;
}

// after's faces and edges by the before's solid they may be paired within.
UidMap AfterWithin(const UidMap& afterSolids, const SolidMatching& matching) {
  UidMap partnerOf;  // after's solid to before's
  for (const auto& [b, a] : matching.pairs) partnerOf[a->uid] = b->uid;
  UidMap within;
  for (const auto& [uid, solid] : afterSolids) {
    const auto found = partnerOf.find(solid);
    within[uid] = found == partnerOf.end() ? kUnpartnered : found->second;
  }
  return within;
}

double MeasureOf(const MeasuredElement& e) {
  return e.kind == ElemEdge ? e.length : e.area;
}

double Deviation(double before, double after) {
  if (before == after) return 0.0;
  const double d = std::fabs(after - before) / std::fabs(before);
  return std::isfinite(d) ? std::fmin(d, 1.0) : 1.0;
}

constexpr double kNoPair = 1e6;

class CarrierMatching {
 public:
  CarrierMatching(std::vector<Carrier> before, std::vector<Carrier> after,
                  double tolerance)
      : myBefore(std::move(before)),
        myAfter(std::move(after)),
        myTolerance(tolerance),
        myGroup(myBefore.size() + myAfter.size()) {
    std::iota(myGroup.begin(), myGroup.end(), 0);
    JoinCandidates();
  }

  UidMap Matched() const {
    std::unordered_map<std::size_t, std::vector<std::size_t>> rows, columns;
    for (std::size_t i = 0; i < myBefore.size(); ++i)
      rows[Group(i)].push_back(i);
    for (std::size_t j = 0; j < myAfter.size(); ++j)
      columns[Group(myBefore.size() + j)].push_back(j);
    UidMap matched;
    for (const auto& [group, is] : rows) {
      const auto found = columns.find(group);
      if (found != columns.end()) Assign(is, found->second, matched);
    }
    return matched;
  }

 private:
  // What pairing b with a costs: the centroid distance over the tolerance,
  // plus the measure's deviation, plus a trifle for their places apart
  // that only settles what geometry leaves even.
  double Cost(const Carrier& b, const Carrier& a) const {
    const MeasuredElement& be = *b.element;
    const MeasuredElement& ae = *a.element;
    if (be.kind != ae.kind || b.within != a.within) return kNoPair;
    const double d = Distance(be.centroid, ae.centroid);
    if (!(d <= myTolerance)) return kNoPair;
    return (myTolerance > 0.0 ? d / myTolerance : 0.0) +
           Deviation(MeasureOf(be), MeasureOf(ae)) +
           1e-6 * std::fabs(b.rank - a.rank);
  }

  // Puts each of before's in one group with each of after's it may be
  // paired with, so that each group is assigned on its own: most are one
  // face and its partner.
  void JoinCandidates() {
    std::vector<std::size_t> byX(myAfter.size());
    std::iota(byX.begin(), byX.end(), 0);
    const auto x = [this](std::size_t j) {
      return myAfter[j].element->centroid[0];
    };
    std::sort(byX.begin(), byX.end(),
              [&x](std::size_t l, std::size_t r) { return x(l) < x(r); });
    for (std::size_t i = 0; i < myBefore.size(); ++i) {
      const double bx = myBefore[i].element->centroid[0];
      auto at = std::lower_bound(
          byX.begin(), byX.end(), bx - myTolerance,
          [&x](std::size_t j, double value) { return x(j) < value; });
      for (; at != byX.end() && x(*at) <= bx + myTolerance; ++at) {
        if (Cost(myBefore[i], myAfter[*at]) < kNoPair)
          Join(i, myBefore.size() + *at);
      }
    }
  }

  void Assign(const std::vector<std::size_t>& is,
              const std::vector<std::size_t>& js, UidMap& matched) const {
    std::vector<std::vector<double>> cost(is.size(),
                                          std::vector<double>(js.size()));
    for (std::size_t r = 0; r < is.size(); ++r) {
      for (std::size_t c = 0; c < js.size(); ++c)
        cost[r][c] = Cost(myBefore[is[r]], myAfter[js[c]]);
    }
    const std::vector<int> assigned = LeastCostAssignment(cost);
    for (std::size_t r = 0; r < is.size(); ++r) {
      const int c = assigned[r];
      if (c < 0 || cost[r][static_cast<std::size_t>(c)] >= kNoPair) continue;
      matched[myBefore[is[r]].element->uid] =
          myAfter[js[static_cast<std::size_t>(c)]].element->uid;
    }
  }

  std::size_t Group(std::size_t n) const {
    while (myGroup[n] != n) n = myGroup[n];
    return n;
  }
  void Join(std::size_t l, std::size_t r) { myGroup[Group(l)] = Group(r); }

  std::vector<Carrier> myBefore;
  std::vector<Carrier> myAfter;
  double myTolerance;
  std::vector<std::size_t> myGroup;  // each carrier's link towards its group
};

}  // namespace

UidMap MatchPmiCarriers(const StepPart& before, const StepPart& after,
                        const SolidMatching& matching, double tolerance) {
  UidMap beforeWithin = SolidOfEach(before);
  UidMap afterWithin = AfterWithin(SolidOfEach(after), matching);
  if (beforeWithin.empty() || afterWithin.empty()) {
    beforeWithin.clear();  // a card read back: the centroid alone tells
    afterWithin.clear();
  }
  return CarrierMatching(Carriers(before, beforeWithin),
                         Carriers(after, afterWithin), tolerance)
      .Matched();
}

}  // namespace idcard
