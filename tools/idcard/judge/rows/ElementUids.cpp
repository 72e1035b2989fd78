/*
 * Maps shapes back to the part's elements by position, keeping a reference to the part, which must
 * outlive this index.
 */
#include "judge/rows/ElementUids.h"

namespace idcard {

ElementUids::ElementUids(const StepPart& part,
                         const std::vector<TopoDS_Shape>& shapes)
    : myPart(part) {
  const std::size_t count = std::min(shapes.size(), part.elements.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Where several elements share a shape the first keeps it; Bind alone would let the last one
    // replace it.
    if (!shapes[i].IsNull() && !myIndex.IsBound(shapes[i]))
      myIndex.Bind(shapes[i], static_cast<int>(i));
  }
}

const MeasuredElement* ElementUids::Find(const TopoDS_Shape& shape) const {
  const int* index = myIndex.Seek(shape);
  return index ? &myPart.elements[static_cast<std::size_t>(*index)] : nullptr;
}

std::string ElementUids::Uid(const TopoDS_Shape& shape) const {
  const MeasuredElement* element = Find(shape);
  return element ? element->uid : std::string();
}

}  // namespace idcard
