// The least-cost assignment, on matrices whose best assignment is known.

#include <gtest/gtest.h>

#include <vector>

#include "judge/compare/Assignment.h"

namespace idcard {

namespace {

TEST(Assignment, FindsTheLeastTotalCost) {
  const struct {
    std::vector<std::vector<double>> cost;
    std::vector<int> best;
  } cases[] = {
      {{}, {}},
      {{{7}}, {0}},
      // Greedy by row would take 1 then pay 100.
      {{{1, 2}, {1, 100}}, {1, 0}},
      {{{4, 1, 3}, {2, 0, 5}, {3, 2, 2}}, {1, 0, 2}},
      // More columns than rows: the cheap ones are taken.
      {{{9, 1, 8, 7}, {1, 9, 8, 7}}, {1, 0}},
      // More rows than columns: the row that costs most is left over.
      {{{5}, {1}, {3}}, {-1, 0, -1}},
      {{{1, 9}, {9, 1}, {5, 5}}, {0, 1, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(LeastCostAssignment(c.cost), c.best);
}

}  // namespace

}  // namespace idcard
