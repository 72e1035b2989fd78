/*
 * Finds the faces or edges that PMI elements apply to and adds up their area or length. Shapes
 * goes from each element through its geometry items and their STEP entities to the shapes the
 * transfer process produced, and Measure integrates over them. Area and CurveLength pool the
 * elements in one map, while the Total variants measure element by element.
 */
#include "read/pmi/AffectedGeometry.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TransferBRep.hxx>

#include "read/pmi/PmiGeometry.h"

namespace idcard {

namespace {

// What faces or edges add up to: their area or their length.
std::optional<double> Measure(const TopTools_IndexedMapOfShape& shapes,
                              TopAbs_ShapeEnum kind) {
  // No shapes means no answer, which callers can tell apart from a measured zero.
  if (shapes.IsEmpty()) return std::nullopt;
  double sum = 0.0;
  for (int i = 1; i <= shapes.Extent(); ++i) {
    GProp_GProps props;
    if (kind == TopAbs_FACE)
      BRepGProp::SurfaceProperties(shapes(i), props);
    else
      BRepGProp::LinearProperties(shapes(i), props);
    sum += props.Mass();
  }
  return sum;
}

}  // namespace

TopTools_IndexedMapOfShape AffectedGeometry::Shapes(
    const std::vector<long>& elements, TopAbs_ShapeEnum kind) const {
  // The map holds a shape once however many items lead to it, which keeps shared faces from being
  // summed twice.
  TopTools_IndexedMapOfShape shapes;
  for (const long element : elements) {
    for (const long item : PmiGeometryItems(myGraph, element)) {
      const Handle(Standard_Transient) entity = myEntities.Of(item);
      // Items without an entity, or without a transferred shape below, are passed over; the rest
      // still count.
      if (entity.IsNull()) continue;
      const TopoDS_Shape shape = TransferBRep::ShapeResult(myProcess, entity);
      // An element's curves are the edges it applies to, not its faces'.
      if (shape.IsNull() ||
          (kind == TopAbs_EDGE && TopExp_Explorer(shape, TopAbs_FACE).More()))
        continue;
      TopExp::MapShapes(shape, kind, shapes);
    }
  }
  return shapes;
}

std::optional<double> AffectedGeometry::Area(
    const std::vector<long>& elements) const {
  return Measure(Shapes(elements, TopAbs_FACE), TopAbs_FACE);
}

std::optional<double> AffectedGeometry::CurveLength(
    const std::vector<long>& elements) const {
  return Measure(Shapes(elements, TopAbs_EDGE), TopAbs_EDGE);
}

std::optional<double> AffectedGeometry::Total(const std::vector<long>& elements,
                                              TopAbs_ShapeEnum kind) const {
  std::optional<double> total;
  for (const long element : elements) {
    // Each element gets a fresh map, so a face of area 10 shared by two elements gives 20 here but
    // 10 from Area.
    if (const auto one = Measure(Shapes({element}, kind), kind))
      total = total.value_or(0.0) + *one;
  }
  return total;
}

std::optional<double> AffectedGeometry::TotalArea(
    const std::vector<long>& elements) const {
  return Total(elements, TopAbs_FACE);
}

std::optional<double> AffectedGeometry::TotalCurveLength(
    const std::vector<long>& elements) const {
  return Total(elements, TopAbs_EDGE);
}

}  // namespace idcard
