/*
 * Finds faces of a solid that touch or cross although they share no vertex, by three filters of
 * rising cost. Overlapping boxes decide whether to go on at all, overlapping triangles then name
 * the candidate pairs, and an exact distance confirms each one. The mesh has to be made before the
 * triangle search, which reads it from the faces.
 */
#include "judge/quality/FaceCrossings.h"

#include <BRepBndLib.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepExtrema_SelfIntersection.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_BoundSortBox.hxx>
#include <Bnd_HArray1OfBox.hxx>
#include <TColStd_PackedMapOfInteger.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

namespace idcard {

namespace {

// In radians, about 57 degrees: loose, so that the linear deflection mostly governs the mesh.
constexpr double kAngularDeflection = 1.0;

// The two faces share a vertex: they meet there, and along their edges.
bool Neighbours(const TopoDS_Face& a, const TopoDS_Face& b) {
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(a, TopAbs_VERTEX, vertices);
  TopTools_IndexedMapOfShape others;
  TopExp::MapShapes(b, TopAbs_VERTEX, others);
  for (int i = 1; i <= others.Extent(); ++i) {
    // The map compares shape and placement but not orientation, so a vertex used reversed by the
    // other face still counts as shared.
    if (vertices.Contains(others(i))) return true;
  }
  return false;
}

// Some two faces that share no vertex have overlapping boxes.
bool AnyNearApart(const TopoDS_Shape& solid) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(solid, TopAbs_FACE, faces);
  // A pair needs two faces.
  if (faces.Extent() < 2) return false;
  Handle(Bnd_HArray1OfBox) boxes = new Bnd_HArray1OfBox(1, faces.Extent());
  for (int i = 1; i <= faces.Extent(); ++i)
    BRepBndLib::Add(faces(i), boxes->ChangeValue(i));
  Bnd_BoundSortBox sorter;
  sorter.Initialize(boxes);
  for (int i = 1; i <= faces.Extent(); ++i) {
    for (const int j : sorter.Compare(boxes->Value(i))) {
      // Compare also returns the box itself and gives each pair from both sides; j > i keeps one
      // of the two and drops the face's own box.
      if (j > i && !Neighbours(TopoDS::Face(faces(i)), TopoDS::Face(faces(j))))
        return true;
    }
  }
  return false;
}

// The two faces come nearer than their tolerances.
bool Meet(const TopoDS_Face& a, const TopoDS_Face& b) {
  BRepExtrema_DistShapeShape distance(a, b, Extrema_ExtFlag_MIN);
  // Value may be read only after a finished search with a solution. With tolerances of 0.001 and
  // 0.002, faces up to 0.003 apart meet.
  return distance.IsDone() && distance.NbSolution() > 0 &&
         distance.Value() <= BRep_Tool::Tolerance(a) + BRep_Tool::Tolerance(b);
}

}  // namespace

std::vector<std::pair<TopoDS_Face, TopoDS_Face>> CrossingFaces(
    const TopoDS_Shape& solid, double deflection) {
  std::vector<std::pair<TopoDS_Face, TopoDS_Face>> crossing;
  if (!AnyNearApart(solid)) return crossing;
  BRepMesh_IncrementalMesh(solid, deflection, false, kAngularDeflection, false);
  BRepExtrema_SelfIntersection meshes(solid);
  meshes.Perform();
  if (!meshes.IsDone()) return crossing;
  for (BRepExtrema_MapOfIntegerPackedMapOfInteger::Iterator it(
           meshes.OverlapElements());
       it.More(); it.Next()) {
    const TopoDS_Face& a = meshes.GetSubShape(it.Key());
    for (TColStd_MapIteratorOfPackedMapOfInteger other(it.Value());
         other.More(); other.Next()) {
      // An overlap can be listed under both of its faces; taking only the higher partner reports
      // the pair once.
      if (other.Key() <= it.Key()) continue;
      const TopoDS_Face& b = meshes.GetSubShape(other.Key());
      // Neighbours' triangles overlap along their common border, so they are dropped before the
      // costly distance.
      if (!Neighbours(a, b) && Meet(a, b)) crossing.emplace_back(a, b);
    }
  }
  return crossing;
}

}  // namespace idcard
