/*
 * Links a STEP product definition to what the document holds for it. LabelOf finds its label,
 * first by the transferred shape and then by name; OnlySolid and MeasureAssembly take such a label
 * and give the solid to measure, or the component count and notional centroid.
 */
#include "read/step/DefinitionShapes.h"

#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TransferBRep.hxx>
#include <gp_Pnt.hxx>
#include <string>

#include "read/step/LabelName.h"
#include "read/step/StepNames.h"

namespace idcard {

namespace {

// The name the reader gives a definition's label: its product's name, or
// where that is empty its id.
std::string LabelNameOf(const Handle(StepBasic_ProductDefinition) &
                        definition) {
  const std::string name = ProductName(definition);
  if (!name.empty() || definition.IsNull() ||
      definition->Formation().IsNull() ||
      definition->Formation()->OfProduct().IsNull())
    return name;
  return TextOf(definition->Formation()->OfProduct()->Id());
}

}  // namespace

TDF_Label LabelOf(const Handle(Transfer_TransientProcess) & process,
                  const Handle(XCAFDoc_ShapeTool) & shapes,
                  const Handle(StepBasic_ProductDefinition) & definition) {
  TDF_Label label;
  const TopoDS_Shape shape = TransferBRep::ShapeResult(process, definition);
  // Standard_False makes the search ignore the shape's location, so a definition is found wherever
  // its shape was placed.
  if (!shape.IsNull() && shapes->FindShape(shape, label, Standard_False))
    return label;
  const std::string name = LabelNameOf(definition);
  TDF_LabelSequence all;
  shapes->GetShapes(all);
  TDF_Label named;
  for (const TDF_Label& candidate : all) {
    if (name.empty() || LabelName(candidate) != name) continue;
    // Two labels of the same name cannot be told apart, so neither is taken.
    if (!named.IsNull()) return TDF_Label();  // not one: none
    named = candidate;
  }
  return named;
}

TopoDS_Shape OnlySolid(const Handle(XCAFDoc_ShapeTool) & shapes,
                       const TDF_Label& definition) {
  // The map keeps a solid once per placement: one reached twice at the same place counts once, but
  // at two places it counts as two.
  TopTools_IndexedMapOfShape solids;
  TopExp::MapShapes(shapes->GetShape(definition), TopAbs_SOLID, solids);
  return solids.Extent() == 1 ? solids(1) : TopoDS_Shape();
}

void MeasureAssembly(const TDF_Label& label, double scale,
                     ValidationTarget& target) {
  TDF_LabelSequence components;
  XCAFDoc_ShapeTool::GetComponents(label, components);
  target.children = components.Length();
  // The count is already set here; without components or a scale the centroid is left untouched.
  if (components.IsEmpty() || scale <= 0.0) return;
  gp_XYZ sum(0.0, 0.0, 0.0);
  for (const TDF_Label& component : components) {
    // With scale 1 and two components, one unmoved and one shifted by 100 in x, the points lie at
    // x = 10 and x = 110, and the mean is 60.
    gp_Pnt notional(10.0 * scale, 10.0 * scale, 10.0 * scale);
    notional.Transform(XCAFDoc_ShapeTool::GetLocation(component));
    sum += notional.XYZ();
  }
  sum /= components.Length();
  target.notionalCentroid = {sum.X(), sum.Y(), sum.Z()};
}

}  // namespace idcard
