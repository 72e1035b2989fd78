/*
 * Measures the faces and edges that PMI elements apply to. The constructor goes through the model
 * once and files each identified item under the aspect its usage defines. Area and CurveLength
 * then gather shapes through Shapes, which has Aspect look up the element itself and the aspects
 * related to it, and add up their sizes. The shapes come from the transfer process, so an item
 * without a transferred shape adds nothing.
 */
#include "read/AffectedGeometry.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <StepAP242_ItemIdentifiedRepresentationUsage.hxx>
#include <StepDimTol_GeometricTolerance.hxx>
#include <StepDimTol_GeometricToleranceTarget.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_ShapeAspect.hxx>
#include <StepRepr_ShapeAspectRelationship.hxx>
#include <StepShape_DimensionalSize.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TransferBRep.hxx>

AffectedGeometry::AffectedGeometry(const Handle(Interface_InterfaceModel) &
                                       model,
                                   const Handle(Transfer_TransientProcess) &
                                       process)
    : myProcess(process) {
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto usage = Handle(
        StepAP242_ItemIdentifiedRepresentationUsage)::DownCast(model->Value(i));
    if (usage.IsNull() || usage->IdentifiedItem().IsNull()) continue;
    const Handle(Standard_Transient) aspect = usage->Definition().Value();
    if (aspect.IsNull()) continue;
    for (int j = 1; j <= usage->NbIdentifiedItem(); ++j) {
      const Handle(Standard_Transient) item = usage->IdentifiedItemValue(j);
      // The key is a bare address, compared only for identity, while the item is held by handle.
      // An aspect may have several items, hence the multimap.
      if (!item.IsNull()) myItems.emplace(aspect.get(), item);
    }
  }
}

void AffectedGeometry::Aspect(const Handle(Standard_Transient) & aspect,
                              TopAbs_ShapeEnum kind,
                              TopTools_IndexedMapOfShape& shapes) const {
  if (aspect.IsNull()) return;
  const auto items = myItems.equal_range(aspect.get());
  for (auto it = items.first; it != items.second; ++it) {
    const TopoDS_Shape shape = TransferBRep::ShapeResult(myProcess, it->second);
    if (shape.IsNull()) continue;
    // An element's curves are the edges it applies to, not those of its
    // faces.
    if (kind == TopAbs_EDGE && TopExp_Explorer(shape, TopAbs_FACE).More())
      continue;
    // The map keeps a shape once, even when several items or aspects lead to it, so the sums count
    // it once.
    TopExp::MapShapes(shape, kind, shapes);
  }
}

TopTools_IndexedMapOfShape AffectedGeometry::Shapes(
    const Handle(Standard_Transient) & element, TopAbs_ShapeEnum kind) const {
  TopTools_IndexedMapOfShape shapes;
  Aspect(element, kind, shapes);
  if (const auto tolerance =
          Handle(StepDimTol_GeometricTolerance)::DownCast(element))
    Aspect(tolerance->TolerancedShapeAspect().Value(), kind, shapes);
  if (const auto size = Handle(StepShape_DimensionalSize)::DownCast(element))
    Aspect(size->AppliesTo(), kind, shapes);
  if (const auto related =
          Handle(StepRepr_ShapeAspectRelationship)::DownCast(element)) {
    Aspect(related->RelatingShapeAspect(), kind, shapes);
    Aspect(related->RelatedShapeAspect(), kind, shapes);
  }
  return shapes;
}

std::optional<double> AffectedGeometry::Area(const Handle(Standard_Transient) &
                                             element) const {
  const TopTools_IndexedMapOfShape faces = Shapes(element, TopAbs_FACE);
  // None tells "no face found" apart from an area of 0. If the element identifies a face of 40 and
  // its toleranced aspect that same face and one of 60, the map holds two faces and the area is
  // 100, not 140.
  if (faces.IsEmpty()) return std::nullopt;
  double area = 0.0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(faces(i), props);
    area += props.Mass();
  }
  return area;
}

std::optional<double> AffectedGeometry::CurveLength(
    const Handle(Standard_Transient) & element) const {
  const TopTools_IndexedMapOfShape edges = Shapes(element, TopAbs_EDGE);
  if (edges.IsEmpty()) return std::nullopt;
  double length = 0.0;
  for (int i = 1; i <= edges.Extent(); ++i) {
    GProp_GProps props;
    // For linear properties Mass() is the curve's length, as for surface properties it is the
    // area.
    BRepGProp::LinearProperties(edges(i), props);
    length += props.Mass();
  }
  return length;
}
