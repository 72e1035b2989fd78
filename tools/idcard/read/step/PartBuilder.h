#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTBUILDER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTBUILDER_H_

#include <Quantity_Color.hxx>
#include <TDF_Label.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ColorType.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "part/ProgressReport.h"
#include "part/StepPart.h"
#include "read/step/ShapeLabels.h"

namespace idcard {

// Builds the elements of one part shape of an XDE document, not yet
// measured: numbering per kind from one map of that kind over the whole
// part, so that a shared face or edge is one element; names, colours,
// visibility and the embedded validation properties from the labels found
// for them. Each element's shape goes to elementShapes, in the elements'
// order.
class PartBuilder {
 public:
  PartBuilder(StepPart& part, std::vector<TopoDS_Shape>& elementShapes,
              const Handle(XCAFDoc_ShapeTool) & shapes,
              const Handle(XCAFDoc_ColorTool) & colors,
              const ProgressReport& progress);

  // Adds the part (shape, whose label is label when it has one) and every
  // element in it.
  void Build(const TopoDS_Shape& shape, const TDF_Label& label);

 private:
  std::string UidOf(TypeOfElement kind, int index) const;
  std::vector<std::string> ChildUids(const TopoDS_Shape& shape,
                                     TopAbs_ShapeEnum type,
                                     TypeOfElement kind) const;
  bool OwnColor(const TDF_Label& found, const TDF_Label& given,
                XCAFDoc_ColorType type, Quantity_Color& color) const;
  MeasuredElement& Add(TypeOfElement kind, const std::string& uid,
                       const TopoDS_Shape& shape, const TDF_Label& label,
                       const std::array<int, 3>* parentColor,
                       const TDF_Label& found);
  void AddKind(TypeOfElement kind, TopAbs_ShapeEnum childType,
               TypeOfElement childKind, const std::array<int, 3>& rootColor);

  StepPart& myPart;
  std::vector<TopoDS_Shape>& myElementShapes;
  Handle(XCAFDoc_ShapeTool) myShapes;
  ShapeLabels myLabels;
  Handle(XCAFDoc_ColorTool) myColors;
  const ProgressReport& myProgress;
  TopTools_IndexedMapOfShape myMaps[6];
  std::map<std::string, std::array<int, 3>> myParentColor;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTBUILDER_H_
