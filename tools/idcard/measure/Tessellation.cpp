#include "measure/Tessellation.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "part/OcctGuard.h"

namespace idcard {

namespace {

// Chord deviation over the part's diagonal, and the angle between segment
// and curve: fine enough that holes read round, coarse enough that the
// report of a part of a thousand faces stays under a few megabytes.
constexpr double kRelativeDeflection = 1e-3;
constexpr double kAngularDeflection = 0.5;

FaceMesh MeshOf(const std::string& uid, const TopoDS_Face& face) {
  FaceMesh mesh;
  mesh.uid = uid;
  TopLoc_Location location;
  const Handle(Poly_Triangulation) triangulation =
      BRep_Tool::Triangulation(face, location);
  if (triangulation.IsNull()) return mesh;
  const gp_Trsf placement = location.Transformation();
  for (int i = 1; i <= triangulation->NbNodes(); ++i) {
    const gp_Pnt p = triangulation->Node(i).Transformed(placement);
    mesh.positions.insert(mesh.positions.end(),
                          {static_cast<float>(p.X()), static_cast<float>(p.Y()),
                           static_cast<float>(p.Z())});
  }
  // A reversed face's triangles turn the other way round.
  const bool reversed = face.Orientation() == TopAbs_REVERSED;
  for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
    int a = 0, b = 0, c = 0;
    triangulation->Triangle(i).Get(a, b, c);
    if (reversed) std::swap(b, c);
    for (int node : {a, b, c})
      mesh.triangles.push_back(static_cast<std::uint32_t>(node - 1));
  }
  return mesh;
}

}  // namespace

bool TessellateFaces(const std::vector<TopoDS_Shape>& shapes,
                     const StepPart& part, std::vector<FaceMesh>& meshes,
                     std::string& fault) {
  meshes.clear();
  if (shapes.empty() || part.diagonal <= 0.0) return true;
  return RunGuarded(
      [&] {
        BRepMesh_IncrementalMesh(shapes.front(),
                                 kRelativeDeflection * part.diagonal, false,
                                 kAngularDeflection, true);
        for (std::size_t i = 0; i < part.elements.size(); ++i) {
          if (part.elements[i].kind != ElemFace) continue;
          FaceMesh mesh = MeshOf(part.elements[i].uid, TopoDS::Face(shapes[i]));
          if (!mesh.triangles.empty()) meshes.push_back(std::move(mesh));
        }
      },
      fault);
}

}  // namespace idcard
