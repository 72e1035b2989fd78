#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_ASSIGNMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_ASSIGNMENT_H_

#include <vector>

namespace idcard {

// The assignment of rows to columns of least total cost (the Hungarian
// method, O(n^2 m)), for a rectangular matrix of finite costs. Gives for
// each row its column, or -1 for the rows left over when there are more rows
// than columns.
std::vector<int> LeastCostAssignment(
    const std::vector<std::vector<double>>& cost);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_ASSIGNMENT_H_
