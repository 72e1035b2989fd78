/*
 * Answers which document label a shape has, from two maps filled in the constructor. One pass over
 * the top-level labels sends assemblies to the component map and simple shapes to the sub-shape
 * map; Find asks the shape tool first and falls back on them. Labels added to the document
 * afterwards do not reach the maps.
 */
#include "read/step/ShapeLabels.h"

#include <TDF_LabelSequence.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <XCAFDoc_ShapeMapTool.hxx>

namespace idcard {

ShapeLabels::ShapeLabels(const Handle(XCAFDoc_ShapeTool) & shapes)
    : myShapes(shapes) {
  TDF_LabelSequence labels;
  myShapes->GetShapes(labels);
  for (const TDF_Label& label : labels) {
    if (XCAFDoc_ShapeTool::IsAssembly(label)) {
      MapComponents(label);
    } else if (XCAFDoc_ShapeTool::IsSimpleShape(label)) {
      MapSubShapes(label);
    }
  }
}

TDF_Label ShapeLabels::Find(const TopoDS_Shape& shape) const {
  TDF_Label label;
  // A placed shape is tried with its location first, so that an instance or component wins over
  // the unplaced shape it refers to.
  if (!shape.Location().IsIdentity()) {
    if (myShapes->FindShape(shape, label, Standard_True)) return label;
    if (const TDF_Label* component = myComponents.Seek(shape))
      return *component;
  }
  if (myShapes->FindShape(shape, label, Standard_False)) return label;
  // The location is kept here, as sub-shapes are keyed the way they lie in their top-level shape.
  const TDF_Label* main = myMainShapes.Seek(shape);
  return main != nullptr ? myShapes->AddSubShape(*main, shape) : TDF_Label();
}

void ShapeLabels::MapComponents(const TDF_Label& assembly) {
  TDF_LabelSequence components;
  XCAFDoc_ShapeTool::GetComponents(assembly, components);
  for (const TDF_Label& component : components) {
    const TopoDS_Shape placed = XCAFDoc_ShapeTool::GetShape(component);
    // Bind would replace an earlier entry, so the check keeps the first component in label order.
    if (!placed.IsNull() && !myComponents.IsBound(placed))
      myComponents.Bind(placed, component);
  }
}

void ShapeLabels::MapSubShapes(const TDF_Label& simple) {
  // The map Search consults, made as Search makes it when the label lacks
  // one.
  Handle(XCAFDoc_ShapeMapTool) map;
  if (!simple.FindAttribute(XCAFDoc_ShapeMapTool::GetID(), map)) {
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(simple);
    if (shape.IsNull()) return;
    map = XCAFDoc_ShapeMapTool::Set(simple);
    map->SetShape(shape);
  }
  const TopTools_IndexedMapOfShape& subShapes = map->GetMap();
  for (int i = 1; i <= subShapes.Extent(); ++i) {
    if (!myMainShapes.IsBound(subShapes(i)))
      myMainShapes.Bind(subShapes(i), simple);
  }
}

}  // namespace idcard
