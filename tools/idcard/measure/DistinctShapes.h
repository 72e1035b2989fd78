#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTINCTSHAPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTINCTSHAPES_H_

#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <vector>

namespace idcard {

// The shapes of a list that are one shape placed otherwise (the same
// TShape, as the instances of an assembly are), so that each distinct shape
// is integrated once: the first of them is integrated, the others' figures
// are its own moved by their placements. A move that scales is never
// composed (its shape is integrated on its own).
class DistinctShapes {
 public:
  // With volumes, a placement that turns the shape inside out (a mirror, a
  // reversed orientation) gives its figures the opposite mass, as
  // integrating it would; surfaces and lengths keep theirs. A shape neither
  // forward nor reversed is composed only from its own orientation.
  DistinctShapes(const std::vector<TopoDS_Shape>& shapes, bool volumes);

  // The shapes to integrate, in the list's order.
  const std::vector<TopoDS_Shape>& Integrated() const { return myIntegrated; }

  // The figures of shape i of the list, from those of the integrated shapes
  // in the order of Integrated().
  GProp_GProps Placed(std::size_t i,
                      const std::vector<GProp_GProps>& integrated) const;

 private:
  // How shape i of the list stands to the integrated one it is composed
  // from.
  struct Placement {
    std::size_t integrated;
    gp_Trsf move;
    double sign;
    bool own;  // the integrated shape itself
  };

  bool Composes(const TopoDS_Shape& first, const TopoDS_Shape& shape,
                Placement& placement) const;

  bool myVolumes;
  std::vector<TopoDS_Shape> myIntegrated;
  std::vector<Placement> myPlacements;  // one per shape of the list
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTINCTSHAPES_H_
