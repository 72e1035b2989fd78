#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDFACES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDFACES_H_

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// The faces of one solid of a part, as the shape distance takes them: each
// face's shape beside its element, in the order of the solid's shells.
struct SolidFaces {
  std::vector<TopoDS_Face> faces;
  std::vector<const MeasuredElement*> elements;  // of part's elements

  // Where each of part's elements is in it, by UID.
  using Index = std::unordered_map<std::string, std::size_t>;
  static Index IndexOf(const StepPart& part);

  // The faces of solid, an element of part, whose index is given; shapes
  // holds the shape of each of part's elements, in their order.
  static SolidFaces Of(const StepPart& part, const Index& index,
                       const std::vector<TopoDS_Shape>& shapes,
                       const MeasuredElement& solid);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDFACES_H_
