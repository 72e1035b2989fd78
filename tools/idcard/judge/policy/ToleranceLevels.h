#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCELEVELS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCELEVELS_H_

#include "judge/policy/ToleranceBound.h"

namespace idcard {

// A kind's two levels: a row whose deviation is over the warning level and
// within the failure level warns; over the failure level, it fails.
struct ToleranceLevels {
  ToleranceBound warning;
  ToleranceBound failure;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCELEVELS_H_
