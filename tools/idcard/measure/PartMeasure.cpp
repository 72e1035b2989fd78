#include "PartMeasure.h"

#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <array>

#include "GuardedFor.h"
#include "HasFaces.h"
#include "Integrals.h"

namespace {

std::array<double, 3> CentroidOf(const GProp_GProps& props) {
  const gp_Pnt c = props.CentreOfMass();
  return {c.X(), c.Y(), c.Z()};
}

// Sums taken, as Open CASCADE's own, about the origin of the shape's
// placement.
GProp_GProps SumFor(const TopoDS_Shape& shape) {
  gp_Pnt origin(0, 0, 0);
  origin.Transform(shape.Location().Transformation());
  return GProp_GProps(origin);
}

class PartMeasurer {
 public:
  PartMeasurer(const std::vector<TopoDS_Shape>& shapes,
               std::vector<MeasuredElement>& elements)
      : myShapes(shapes), myElements(elements) {
    for (std::size_t i = 0; i < myShapes.size(); ++i) {
      if (TopTools_IndexedMapOfShape* map = MapOf(myElements[i].kind))
        map->Add(myShapes[i]);
    }
  }

  bool Measure(std::string& fault, const ProgressReport& progress) {
    return myIntegrals.Compute(ShapesOf(myFaces), ShapesOf(mySolids),
                               ShapesOf(myEdges), fault, progress) &&
           GuardedFor(
               myElements.size(), [this](std::size_t i) { Fill(i); }, fault);
  }

 private:
  // The map of the kinds that are integrated, those composed have none.
  TopTools_IndexedMapOfShape* MapOf(TypeOfElement kind) {
    switch (kind) {
      case ElemFace:
        return &myFaces;
      case ElemSolid:
        return &mySolids;
      case ElemEdge:
        return &myEdges;
      default:
        return nullptr;
    }
  }

  static std::vector<TopoDS_Shape> ShapesOf(
      const TopTools_IndexedMapOfShape& map) {
    std::vector<TopoDS_Shape> shapes;
    shapes.reserve(static_cast<std::size_t>(map.Extent()));
    for (int i = 1; i <= map.Extent(); ++i) shapes.push_back(map(i));
    return shapes;
  }

  // The surface of the shape's faces, each counted as often as the shape
  // holds it.
  GProp_GProps Surface(const TopoDS_Shape& shape) const {
    GProp_GProps sum = SumFor(shape);
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
      const int index = myFaces.FindIndex(face.Current());
      if (index > 0) sum.Add(myIntegrals.Surface(index - 1));
    }
    return sum;
  }

  // The volume of the shape's solids: its own where it is one.
  GProp_GProps Volume(const TopoDS_Shape& shape) const {
    const int own = mySolids.FindIndex(shape);
    if (own > 0) return myIntegrals.Volume(own - 1);
    GProp_GProps sum = SumFor(shape);
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More();
         solid.Next()) {
      const int index = mySolids.FindIndex(solid.Current());
      if (index > 0) sum.Add(myIntegrals.Volume(index - 1));
    }
    return sum;
  }

  void Fill(std::size_t i) {
    MeasuredElement& e = myElements[i];
    const TopoDS_Shape& shape = myShapes[i];
    switch (e.kind) {
      case ElemPart:
      case ElemBody:
      case ElemSolid:
        FillSolid(e, shape);
        break;
      case ElemShell:
        FillSurface(e, Surface(shape));
        break;
      case ElemFace:
        FillSurface(e, myIntegrals.Surface(myFaces.FindIndex(shape) - 1));
        break;
      case ElemEdge: {
        const GProp_GProps& length =
            myIntegrals.Length(myEdges.FindIndex(shape) - 1);
        e.length = length.Mass();
        e.centroid = CentroidOf(length);
        break;
      }
    }
  }

  static void FillSurface(MeasuredElement& e, const GProp_GProps& surface) {
    e.area = surface.Mass();
    e.centroid = CentroidOf(surface);
  }

  void FillSolid(MeasuredElement& e, const TopoDS_Shape& shape) const {
    if (!HasFaces(shape)) return;
    const GProp_GProps volume = Volume(shape);
    e.volume = volume.Mass();
    FillSurface(e, Surface(shape));
    // Faces that bound no solid have no volume: their centroid is their
    // surface's.
    if (e.volume != 0.0) e.centroid = CentroidOf(volume);
  }

  const std::vector<TopoDS_Shape>& myShapes;
  std::vector<MeasuredElement>& myElements;
  TopTools_IndexedMapOfShape myFaces;
  TopTools_IndexedMapOfShape mySolids;
  TopTools_IndexedMapOfShape myEdges;
  Integrals myIntegrals;
};

}  // namespace

bool MeasurePart(const std::vector<TopoDS_Shape>& shapes, StepPart& part,
                 std::string& fault, const ProgressReport& progress) {
  return PartMeasurer(shapes, part.elements).Measure(fault, progress);
}
