#include "measure/PartMeasure.h"

#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <array>
#include <unordered_map>

#include "measure/Integrals.h"
#include "part/GuardedFor.h"
#include "read/step/HasFaces.h"

namespace idcard {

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

// Masses and their first moments, summed: what GProp_GProps::Add keeps of
// figures taken elsewhere and moved.
struct Moments {
  double mass = 0.0;
  gp_XYZ moment = gp_XYZ(0.0, 0.0, 0.0);

  void Add(const GProp_GProps& props, const gp_Trsf& move) {
    mass += props.Mass();
    moment += props.Mass() * props.CentreOfMass().Transformed(move).XYZ();
  }
  std::array<double, 3> Centroid() const {
    const gp_XYZ c = moment / mass;
    return {c.X(), c.Y(), c.Z()};
  }
};

// Where each integrated shape stands in the part, whatever its placement:
// a target holds the part's own faces and solids, placed as it stands.
class PlacedShapes {
 public:
  explicit PlacedShapes(const TopTools_IndexedMapOfShape& map) : myMap(map) {
    for (int i = map.Extent(); i >= 1; --i) myIndex[map(i).TShape().get()] = i;
  }

  // The index of the integrated shape that is shape placed elsewhere, and
  // the move from there to shape; 0 when there is none.
  int Find(const TopoDS_Shape& shape, gp_Trsf& move) const {
    const auto found = myIndex.find(shape.TShape().get());
    if (found == myIndex.end()) return 0;
    const TopoDS_Shape& integrated = myMap(found->second);
    // A solid turned inside out would change the sign of its volume.
    if (integrated.Orientation() != shape.Orientation() &&
        shape.ShapeType() == TopAbs_SOLID)
      return 0;
    move = shape.Location().Transformation() *
           integrated.Location().Transformation().Inverted();
    return found->second;
  }

 private:
  const TopTools_IndexedMapOfShape& myMap;
  std::unordered_map<const TopoDS_TShape*, int> myIndex;
};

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

  bool Measure(double precision, std::string& fault,
               const ProgressReport& progress) {
    return myIntegrals.Compute(ShapesOf(myFaces), ShapesOf(mySolids),
                               ShapesOf(myEdges), precision, fault, progress) &&
           GuardedFor(
               myElements.size(), [this](std::size_t i) { Fill(i); }, fault);
  }

  // Each target's figures, composed from those of the faces and solids it
  // holds. A target holding a shape the part lacks is left unmeasured.
  void MeasureTargets(const std::vector<TopoDS_Shape>& shapes,
                      std::vector<ValidationTarget>& targets) const {
    const PlacedShapes faces(myFaces), solids(mySolids);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const TopoDS_Shape& shape = shapes[i];
      if (shape.IsNull() || !HasFaces(shape)) continue;
      Moments volume, surface;
      if (!Compose(shape, TopAbs_SOLID, solids, volume) ||
          !Compose(Bounding(shape), TopAbs_FACE, faces, surface))
        continue;
      ValidationTarget& t = targets[i];
      t.volume = volume.mass;
      t.area = surface.mass;
      // Faces that bound no solid have no volume: their centroid is their
      // surface's.
      t.centroid = volume.mass != 0.0 ? volume.Centroid() : surface.Centroid();
    }
  }

 private:
  // What a target's area is of: its solids, where it holds any, for a
  // surface that bounds no solid beside them is an independent surface,
  // whose area the file gives apart.
  static TopoDS_Shape Bounding(const TopoDS_Shape& shape) {
    TopExp_Explorer solid(shape, TopAbs_SOLID);
    if (!solid.More()) return shape;
    TopoDS_Compound solids;
    BRep_Builder builder;
    builder.MakeCompound(solids);
    for (; solid.More(); solid.Next()) builder.Add(solids, solid.Current());
    return solids;
  }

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

  // The figures of shape's sub-shapes of the type, summed in their order;
  // false when one is not among the integrated.
  bool Compose(const TopoDS_Shape& shape, TopAbs_ShapeEnum type,
               const PlacedShapes& integrated, Moments& sum) const {
    for (TopExp_Explorer sub(shape, type); sub.More(); sub.Next()) {
      gp_Trsf move;
      const int index = integrated.Find(sub.Current(), move);
      if (index == 0) return false;
      sum.Add(type == TopAbs_FACE ? myIntegrals.Surface(index - 1)
                                  : myIntegrals.Volume(index - 1),
              move);
    }
    return true;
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

bool MeasurePart(const PartShapes& shapes, StepPart& part, std::string& fault,
                 const ProgressReport& progress, double precision) {
  PartMeasurer measurer(shapes.elements, part.elements);
  if (!measurer.Measure(precision, fault, progress)) return false;
  measurer.MeasureTargets(shapes.targets, part.targets);
  part.precision = precision;
  return true;
}

}  // namespace idcard
