#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MOVEDPROPS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MOVEDPROPS_H_

#include <GProp_GProps.hxx>
#include <gp_Trsf.hxx>

namespace idcard {

// The figures integrated on one placement of a shape, as another placement
// of it gives them: the centroid and the point the sums are taken about
// moved, the inertia turned with them, and the mass times sign (-1 where
// the other placement turns a volume inside out: a mirror, a reversed
// solid), as integrating the other placement itself would give them.
class MovedProps : public GProp_GProps {
 public:
  MovedProps(const GProp_GProps& integrated, const gp_Trsf& move, double sign);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MOVEDPROPS_H_
