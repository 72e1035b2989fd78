#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PLACINGBACK_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PLACINGBACK_H_

#include <gp_Trsf.hxx>
#include <optional>

#include "judge/compare/SolidPlacement.h"
#include "measure/distance/ShapeDistance.h"
#include "measure/distance/SolidFaces.h"

namespace idcard {

// after's shapes taken to before's placement for the shape distance, where
// its solids are placed otherwise, and the figures brought back to after's
// own placement.

// The motion that takes after's shapes to before's placement, in after's
// own unit (k times before's; the placement's translation is in before's):
// the identity unless the placement differs.
gp_Trsf PlacingBack(const std::optional<SolidPlacement>& placement, double k);

// solid with each face moved by placing.
SolidFaces Moved(SolidFaces solid, const gp_Trsf& placing);

// The points where after's faces are farthest, measured moved by placing,
// back where after's file has them.
void AtOwnPlacement(ShapeDistance& distance, const gp_Trsf& placing);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_PLACINGBACK_H_
