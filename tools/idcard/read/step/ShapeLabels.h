#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAPELABELS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAPELABELS_H_

#include <TDF_Label.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_DataMapOfShapeLabel.hxx>
#include <XCAFDoc_ShapeTool.hxx>

namespace idcard {

// The labels of an XDE document's shapes, found as XCAFDoc_ShapeTool::Search
// finds them with all its options, but from maps built once: Search scans
// every assembly's components and every top-level label on each call, which
// makes a walk over a part's elements quadratic.
class ShapeLabels {
 public:
  // Maps the document's components and the sub-shapes of its top-level
  // simple shapes, as they stand after the transfer.
  explicit ShapeLabels(const Handle(XCAFDoc_ShapeTool) & shapes);

  // The shape's label: a top-level shape or instance, an assembly's
  // component, or a sub-shape label under the first top-level shape holding
  // it (added, as Search adds it, when the file gave it none). Null when the
  // document holds the shape nowhere.
  TDF_Label Find(const TopoDS_Shape& shape) const;

 private:
  void MapComponents(const TDF_Label& assembly);
  void MapSubShapes(const TDF_Label& simple);

  Handle(XCAFDoc_ShapeTool) myShapes;
  // The first component placing each shape, in Search's order.
  XCAFDoc_DataMapOfShapeLabel myComponents;
  // The first top-level simple shape holding each sub-shape.
  XCAFDoc_DataMapOfShapeLabel myMainShapes;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAPELABELS_H_
