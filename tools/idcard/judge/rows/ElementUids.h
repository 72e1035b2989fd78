#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ELEMENTUIDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ELEMENTUIDS_H_

#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopoDS_Shape.hxx>
#include <string>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// The part's elements by their shapes (the same shape, whatever its
// orientation), so that what a check finds on a face or an edge is named
// by the element's UID and read with its measures.
class ElementUids {
 public:
  // shapes: one per element of part, in the order of its elements.
  ElementUids(const StepPart& part, const std::vector<TopoDS_Shape>& shapes);

  // The element of that shape; null where it is none of the part's.
  const MeasuredElement* Find(const TopoDS_Shape& shape) const;
  // Its UID; empty where it is none of the part's.
  std::string Uid(const TopoDS_Shape& shape) const;

 private:
  const StepPart& myPart;
  TopTools_DataMapOfShapeInteger myIndex;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ELEMENTUIDS_H_
