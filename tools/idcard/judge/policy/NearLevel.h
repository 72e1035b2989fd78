#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_NEARLEVEL_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_NEARLEVEL_H_

#include "judge/rows/Validation.h"
#include "judge/rows/ValidationRow.h"

namespace idcard {

// How many times the precision asked for a measured figure may be off, as
// a share of its size: the adaptive integration's own estimate of its error
// falls short by up to seven times on filleted B-spline faces.
constexpr double kPrecisionMiss = 100.0;

// Whether a volume, area or centroid row's deviation lies within what
// figures integrated to the relative precision could move it of its
// warning or failure level: judged on such figures, it may fall on the
// wrong side of the level. A centroid's margin is a share of the part's
// diagonal.
bool NearALevel(const ValidationRow& row, const Validation& v,
                double precision);

// Whether any row of v is near a level.
bool AnyNearALevel(const Validation& v, double precision);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_NEARLEVEL_H_
