/*
 * Finds which shapes of a list need integrating, and derives the properties of the rest by moving
 * a result already computed. The constructor points each shape at an integrated one sharing its
 * TShape; Placed then reads results that must be in the order of the integrated shapes.
 */
#include "measure/DistinctShapes.h"

#include <cmath>
#include <unordered_map>

#include "measure/MovedProps.h"

namespace idcard {

namespace {

bool Oriented(TopAbs_Orientation orientation) {
  return orientation == TopAbs_FORWARD || orientation == TopAbs_REVERSED;
}

}  // namespace

DistinctShapes::DistinctShapes(const std::vector<TopoDS_Shape>& shapes,
                               bool volumes)
    : myVolumes(volumes) {
  // The integrated shapes of each TShape, in the list's order: one, unless
  // a placement of it cannot be composed from the first.
  std::unordered_map<const TopoDS_TShape*, std::vector<std::size_t>> firsts;
  myPlacements.reserve(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    std::vector<std::size_t>& candidates = firsts[shapes[i].TShape().get()];
    // Starts as an entry of its own at the next free index, which holds only because the push
    // below follows when no candidate composes. A failed Composes may leave its move behind;
    // Placed ignores it for such an entry.
    Placement placement{myIntegrated.size(), gp_Trsf(), 1.0, true};
    for (const std::size_t candidate : candidates) {
      if (Composes(myIntegrated[candidate], shapes[i], placement)) {
        placement.integrated = candidate;
        placement.own = false;
        break;
      }
    }
    if (placement.own) {
      candidates.push_back(myIntegrated.size());
      myIntegrated.push_back(shapes[i]);
    }
    myPlacements.push_back(placement);
  }
}

bool DistinctShapes::Composes(const TopoDS_Shape& first,
                              const TopoDS_Shape& shape,
                              Placement& placement) const {
  const TopAbs_Orientation from = first.Orientation();
  const TopAbs_Orientation to = shape.Orientation();
  if (from != to && !(Oriented(from) && Oriented(to))) return false;
  // Undoes the first's location, then applies the shape's: from x = 10 to x = 25, a shift of 15.
  placement.move = shape.Location().Transformation() *
                   first.Location().Transformation().Inverted();
  // A mirror's scale factor can be -1, so only the magnitude is compared with 1.
  if (std::abs(std::abs(placement.move.ScaleFactor()) - 1.0) > 1e-12)
    return false;
  // A mirror and a reversal each turn a volume inside out; both, not.
  const bool insideOut = placement.move.IsNegative() != (from != to);
  placement.sign = myVolumes && insideOut ? -1.0 : 1.0;
  return true;
}

GProp_GProps DistinctShapes::Placed(
    std::size_t i, const std::vector<GProp_GProps>& integrated) const {
  const Placement& placement = myPlacements[i];
  const GProp_GProps& own = integrated[placement.integrated];
  if (placement.own) return own;
  return MovedProps(own, placement.move, placement.sign);
}

}  // namespace idcard
