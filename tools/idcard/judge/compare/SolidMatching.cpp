/*
 * Decides which solid of one part answers to which of another, in two separate ways. One settles
 * names that are unique in both parts first and leaves the rest to a least-cost assignment over
 * volume, area and centroid distance. The other ignores names and positions and keeps only pairs
 * that volume and area single out by a margin. Both return pointers into the parts' elements, so a
 * result holds only while both parts live and their elements stay where they are.
 */
#include "judge/compare/SolidMatching.h"

#include <cmath>
#include <map>
#include <string>

#include "judge/compare/Assignment.h"

namespace idcard {

namespace {

using Solids = std::vector<const MeasuredElement*>;

Solids SolidsOf(const StepPart& part) {
  Solids solids;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemSolid) solids.push_back(&e);
  }
  return solids;
}

// Measured against a, so the order counts: 100 against 80 gives 0.2, 80 against 100 gives 0.25.
// Two zeros give 0, and the floor avoids dividing by zero where only a is zero.
double Relative(double a, double b) {
  if (a == b) return 0.0;
  return std::fabs(a - b) / std::fmax(std::fabs(a), 1e-300);
}

// What pairing a and b costs; a cost this high or more is no pair.
constexpr double kNoPair = 1e6;

double PairCost(const MeasuredElement& a, const MeasuredElement& b,
                double diagonal) {
  const double volume = Relative(a.volume, b.volume);
  // Put as a negation so that a NaN volume is no pair either.
  if (!(volume < 0.5)) return kNoPair;
  const double distance =
      std::hypot(a.centroid[0] - b.centroid[0], a.centroid[1] - b.centroid[1],
                 a.centroid[2] - b.centroid[2]);
  // Three dimensionless terms: volumes 100 and 90, equal areas and centroids 5 apart on a diagonal
  // of 50 cost 0.1 + 0 + 0.1 = 0.2.
  const double cost = volume + Relative(a.area, b.area) +
                      distance / std::fmax(diagonal, 1e-300);
  // Keeps infinity and NaN out of the cost matrix.
  return std::isfinite(cost) ? std::fmin(cost, kNoPair) : kNoPair;
}

// Volume and area alone, where the centroids may be placed otherwise.
double MeasureCost(const MeasuredElement& a, const MeasuredElement& b) {
  const double volume = Relative(a.volume, b.volume);
  if (!(volume < 0.5)) return kNoPair;
  const double cost = volume + Relative(a.area, b.area);
  return std::isfinite(cost) ? std::fmin(cost, kNoPair) : kNoPair;
}

// The least and second least costs of one solid against the other side's.
struct Nearest {
  std::size_t best = 0;
  double cost = kNoPair;
  double second = kNoPair;

  // An equal offer leaves best alone but lands in second, so twins show as cost and second being
  // the same. With a single offer second stays at kNoPair.
  void Offer(std::size_t index, double offered) {
    if (offered < cost) {
      second = cost;
      cost = offered;
      best = index;
    } else if (offered < second) {
      second = offered;
    }
  }
};

// Names that exactly one solid of the list carries.
std::map<std::string, const MeasuredElement*> UniqueNames(
    const Solids& solids) {
  std::map<std::string, int> uses;
  for (const MeasuredElement* s : solids) ++uses[s->name];
  std::map<std::string, const MeasuredElement*> unique;
  for (const MeasuredElement* s : solids) {
    // The full count must come first, as a name's later use would not be known yet. Unnamed solids
    // are left to the assignment.
    if (!s->name.empty() && uses[s->name] == 1) unique[s->name] = s;
  }
  return unique;
}

}  // namespace

SolidMatching MatchSolids(const StepPart& before, const StepPart& after) {
  const Solids beforeSolids = SolidsOf(before), afterSolids = SolidsOf(after);
  const auto afterNames = UniqueNames(afterSolids);
  const auto beforeNames = UniqueNames(beforeSolids);
  std::map<const MeasuredElement*, const MeasuredElement*> partner;
  Solids left, right;
  for (const MeasuredElement* b : beforeSolids) {
    const auto a = afterNames.find(b->name);
    if (beforeNames.count(b->name) && a != afterNames.end()) {
      partner[b] = a->second;
    } else {
      left.push_back(b);
    }
  }
  for (const MeasuredElement* a : afterSolids) {
    // The same test as above, seen from after's side, so that a solid paired by name cannot be
    // assigned a second time.
    if (!(beforeNames.count(a->name) && afterNames.count(a->name)))
      right.push_back(a);
  }
  std::vector<std::vector<double>> cost(left.size(),
                                        std::vector<double>(right.size()));
  for (std::size_t i = 0; i < left.size(); ++i) {
    for (std::size_t j = 0; j < right.size(); ++j)
      cost[i][j] = PairCost(*left[i], *right[j], before.diagonal);
  }
  const std::vector<int> assigned = LeastCostAssignment(cost);
  std::vector<bool> taken(right.size(), false);
  for (std::size_t i = 0; i < left.size(); ++i) {
    const int j = assigned[i];
    // The assignment may still hand out a forbidden pair, so those are dropped here and both
    // solids stay without a partner.
    if (j < 0 || cost[i][static_cast<std::size_t>(j)] >= kNoPair) continue;
    partner[left[i]] = right[static_cast<std::size_t>(j)];
    taken[static_cast<std::size_t>(j)] = true;
  }
  SolidMatching matching;
  // Walks the list and not the map, which is ordered by address, to keep before's order.
  for (const MeasuredElement* b : beforeSolids) {
    const auto found = partner.find(b);
    if (found != partner.end()) {
      matching.pairs.emplace_back(b, found->second);
    } else {
      matching.missing.push_back(b);
    }
  }
  for (std::size_t j = 0; j < right.size(); ++j) {
    if (!taken[j]) matching.extra.push_back(right[j]);
  }
  return matching;
}

std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>>
DistinctPairs(const StepPart& before, const StepPart& after, double relative) {
  const Solids left = SolidsOf(before), right = SolidsOf(after);
  std::vector<Nearest> rows(left.size()), columns(right.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    for (std::size_t j = 0; j < right.size(); ++j) {
      const double cost = MeasureCost(*left[i], *right[j]);
      rows[i].Offer(j, cost);
      // One pass serves both directions: the same cost is offered to the row and to the column.
      columns[j].Offer(i, cost);
    }
  }
  const double tolerance = 10.0 * std::fmax(relative, 1e-6);
  std::vector<std::pair<const MeasuredElement*, const MeasuredElement*>> pairs;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const std::size_t j = rows[i].best;
    // Both sides must choose each other.
    if (!(rows[i].cost < kNoPair) || columns[j].best != i) continue;
    // With a cost of 0.001 and a relative tolerance of 0.001 the margin is 0.002 + 0.01 = 0.012,
    // which the runner-up on either side must exceed. Identical solids have a runner-up at 0 and
    // fail.
    const double margin = 2.0 * rows[i].cost + tolerance;
    if (rows[i].second > margin && columns[j].second > margin)
      pairs.emplace_back(left[i], right[j]);
  }
  return pairs;
}

}  // namespace idcard
