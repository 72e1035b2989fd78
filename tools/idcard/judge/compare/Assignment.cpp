/*
 * Solves the least-cost matching by adding one row at a time and rerouting earlier rows along the
 * cheapest path to a free column. The solver needs at least as many columns as rows, so a taller
 * matrix is transposed first and its answer inverted.
 */
#include "judge/compare/Assignment.h"

#include <limits>

namespace idcard {

namespace {

// Rows no more than columns: every row gets a column.
std::vector<int> AssignRows(const std::vector<std::vector<double>>& cost,
                            std::size_t columns) {
  const std::size_t rows = cost.size();
  const double kInfinity = std::numeric_limits<double>::infinity();
  // Potentials and the matching, 1-based, column 0 standing for "none".
  std::vector<double> u(rows + 1, 0.0), v(columns + 1, 0.0);
  std::vector<std::size_t> rowOf(columns + 1, 0), way(columns + 1, 0);
  for (std::size_t row = 1; row <= rows; ++row) {
    // Column 0 holds the new row during the search: the path starts there, and the walk back ends
    // there.
    rowOf[0] = row;
    std::size_t column = 0;
    std::vector<double> least(columns + 1, kInfinity);
    std::vector<bool> used(columns + 1, false);
    do {
      used[column] = true;
      const std::size_t r = rowOf[column];
      double delta = kInfinity;
      std::size_t next = 0;
      for (std::size_t c = 1; c <= columns; ++c) {
        if (used[c]) continue;
        const double reduced = cost[r - 1][c - 1] - u[r] - v[c];
        if (reduced < least[c]) {
          least[c] = reduced;
          way[c] = column;
        }
        if (least[c] < delta) {
          delta = least[c];
          next = c;
        }
      }
      // Shifting the potentials keeps matched pairs at reduced cost zero and brings next to zero
      // as well. For one row costing {4, 1}, delta is 1, next is 2 and least[1] drops to 3.
      for (std::size_t c = 0; c <= columns; ++c) {
        if (used[c]) {
          u[rowOf[c]] += delta;
          v[c] -= delta;
        } else {
          least[c] -= delta;
        }
      }
      column = next;
    } while (rowOf[column] != 0);
    // Each column on the path takes its predecessor's row, which frees a place for the new row
    // without unmatching any other.
    do {
      const std::size_t previous = way[column];
      rowOf[column] = rowOf[previous];
      column = previous;
    } while (column != 0);
  }
  std::vector<int> assigned(rows, -1);
  for (std::size_t c = 1; c <= columns; ++c) {
    if (rowOf[c] != 0) assigned[rowOf[c] - 1] = static_cast<int>(c - 1);
  }
  return assigned;
}

}  // namespace

std::vector<int> LeastCostAssignment(
    const std::vector<std::vector<double>>& cost) {
  const std::size_t rows = cost.size();
  const std::size_t columns = rows == 0 ? 0 : cost[0].size();
  if (rows == 0 || columns == 0) return std::vector<int>(rows, -1);
  if (rows <= columns) return AssignRows(cost, columns);
  // More rows than columns: assign the columns to rows instead.
  std::vector<std::vector<double>> transposed(columns,
                                              std::vector<double>(rows));
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) transposed[c][r] = cost[r][c];
  }
  const std::vector<int> rowOfColumn = AssignRows(transposed, rows);
  std::vector<int> assigned(rows, -1);
  // Every column has a row here, so no -1 is used as an index. Costs {{5}, {2}, {9}} give {-1, 0,
  // -1}.
  for (std::size_t c = 0; c < columns; ++c)
    assigned[static_cast<std::size_t>(rowOfColumn[c])] = static_cast<int>(c);
  return assigned;
}

}  // namespace idcard
