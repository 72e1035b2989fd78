#include "measure/Integrals.h"

#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <atomic>
#include <thread>

#include "measure/DistinctShapes.h"
#include "measure/PlanarFace.h"
#include "part/GuardedFor.h"

namespace idcard {

namespace {

// Counts the integrals done, and relays the count now and then from the
// thread that started the work: a progress report need not be thread-safe.
class IntegralsProgress {
 public:
  IntegralsProgress(const ProgressReport& report, std::size_t total)
      : myReport(report),
        myTotal(static_cast<long>(total)),
        myCaller(std::this_thread::get_id()) {
    if (myReport) myReport("measuring", 0, myTotal);
  }

  void Done() {
    const long done = ++myDone;
    if (myReport && std::this_thread::get_id() == myCaller &&
        done - myShown >= 500) {
      myShown = done;
      myReport("measuring", done, myTotal);
    }
  }

 private:
  const ProgressReport& myReport;
  const long myTotal;
  const std::thread::id myCaller;
  std::atomic<long> myDone{0};
  long myShown = 0;
};

// The point VolumeProperties integrates a solid's faces about: the mean of
// its vertices, each counted as often as the solid holds it. False when the
// solid has none.
bool VertexMean(const TopoDS_Shape& solid, gp_Pnt& mean) {
  gp_XYZ sum(0, 0, 0);
  int count = 0;
  for (TopExp_Explorer vertex(solid, TopAbs_VERTEX); vertex.More();
       vertex.Next(), ++count)
    sum += BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())).XYZ();
  if (count == 0) return false;
  sum /= count;
  mean.SetXYZ(sum);
  return true;
}

// Whether every face of the solid is a bounding face with a surface: those
// the solid's faces' integrals are all the same kind of, and can be taken
// apart. Others (internal faces, faces of a mesh alone) leave the solid to
// VolumeProperties whole.
bool SplitsIntoFaces(const TopoDS_Shape& solid) {
  for (TopExp_Explorer face(solid, TopAbs_FACE); face.More(); face.Next()) {
    const TopAbs_Orientation orientation = face.Current().Orientation();
    TopLoc_Location ignored;
    if ((orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) ||
        BRep_Tool::Surface(TopoDS::Face(face.Current()), ignored).IsNull())
      return false;
  }
  return true;
}

// The face's surface: a plane of lines and arcs by formula, any other
// integrated.
GProp_GProps FaceSurface(const TopoDS_Face& face, double precision) {
  PlanarFace plane;
  if (plane.Load(face)) return plane.Surface();
  GProp_GProps surface;
  BRepGProp::SurfaceProperties(face, surface, precision);
  return surface;
}

// The volume the face bounds about the point, likewise.
GProp_GProps FaceVolume(const TopoDS_Face& face, const gp_Pnt& about,
                        double precision) {
  PlanarFace plane;
  if (plane.Load(face)) return plane.Volume(about);
  BRepGProp_Face surface(face);
  BRepGProp_Domain domain;
  if (face.NbChildren() != 0) domain.Init(face);
  BRepGProp_Vinert volume;
  volume.SetLocation(about);
  volume.Perform(surface, domain, precision);
  return volume;
}

// A sum about the origin of the shape's placement, as Open CASCADE's own.
GProp_GProps SumFor(const TopoDS_Shape& shape) {
  gp_Pnt origin(0, 0, 0);
  origin.Transform(shape.Location().Transformation());
  return GProp_GProps(origin);
}

// The figures of each shape of the list, from those of its distinct shapes.
std::vector<GProp_GProps> Placed(const DistinctShapes& distinct,
                                 const std::vector<GProp_GProps>& integrated,
                                 std::size_t count) {
  std::vector<GProp_GProps> placed;
  placed.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    placed.push_back(distinct.Placed(i, integrated));
  return placed;
}

}  // namespace

void Integrals::PlanVolumes(const std::vector<TopoDS_Shape>& solids) {
  mySolidFaces.clear();
  myFirstFace.assign(solids.size() + 1, 0);
  myWhole.assign(solids.size(), true);
  for (std::size_t solid = 0; solid < solids.size(); ++solid) {
    myFirstFace[solid] = mySolidFaces.size();
    gp_Pnt about;
    if (!SplitsIntoFaces(solids[solid]) || !VertexMean(solids[solid], about))
      continue;
    myWhole[solid] = false;
    for (TopExp_Explorer face(solids[solid], TopAbs_FACE); face.More();
         face.Next())
      mySolidFaces.push_back({TopoDS::Face(face.Current()), about});
  }
  myFirstFace[solids.size()] = mySolidFaces.size();
  myFaceVolumes.assign(mySolidFaces.size(), GProp_GProps());
}

void Integrals::SumVolume(std::size_t solid,
                          const std::vector<TopoDS_Shape>& solids) {
  if (myWhole[solid]) return;
  GProp_GProps sum = SumFor(solids[solid]);
  for (std::size_t face = myFirstFace[solid]; face < myFirstFace[solid + 1];
       ++face)
    sum.Add(myFaceVolumes[face]);
  myVolumes[solid] = sum;
}

bool Integrals::Compute(const std::vector<TopoDS_Shape>& faces,
                        const std::vector<TopoDS_Shape>& solids,
                        const std::vector<TopoDS_Shape>& edges,
                        double precision, std::string& fault,
                        const ProgressReport& progress) {
  const DistinctShapes distinctFaces(faces, false);
  const DistinctShapes distinctSolids(solids, true);
  const DistinctShapes distinctEdges(edges, false);
  if (!ComputeDistinct(distinctFaces.Integrated(), distinctSolids.Integrated(),
                       distinctEdges.Integrated(), precision, fault, progress))
    return false;
  mySurfaces = Placed(distinctFaces, mySurfaces, faces.size());
  myVolumes = Placed(distinctSolids, myVolumes, solids.size());
  myLengths = Placed(distinctEdges, myLengths, edges.size());
  return true;
}

bool Integrals::ComputeDistinct(const std::vector<TopoDS_Shape>& faces,
                                const std::vector<TopoDS_Shape>& solids,
                                const std::vector<TopoDS_Shape>& edges,
                                double precision, std::string& fault,
                                const ProgressReport& progress) {
  mySurfaces.assign(faces.size(), GProp_GProps());
  myVolumes.assign(solids.size(), GProp_GProps());
  myLengths.assign(edges.size(), GProp_GProps());
  PlanVolumes(solids);
  // One list of integrals: faces' surfaces, solid faces' volumes, whole
  // solids' volumes, edges' lengths.
  const std::size_t afterFaces = faces.size();
  const std::size_t afterSolidFaces = afterFaces + mySolidFaces.size();
  const std::size_t afterSolids = afterSolidFaces + solids.size();
  const std::size_t total = afterSolids + edges.size();
  IntegralsProgress counted(progress, total);
  return GuardedFor(
             total,
             [&](std::size_t i) {
               if (i < afterFaces) {
                 mySurfaces[i] = FaceSurface(TopoDS::Face(faces[i]), precision);
               } else if (i < afterSolidFaces) {
                 const SolidFace& face = mySolidFaces[i - afterFaces];
                 myFaceVolumes[i - afterFaces] =
                     FaceVolume(face.face, face.about, precision);
               } else if (i < afterSolids) {
                 const std::size_t solid = i - afterSolidFaces;
                 if (myWhole[solid])
                   BRepGProp::VolumeProperties(solids[solid], myVolumes[solid],
                                               precision);
               } else {
                 const std::size_t edge = i - afterSolids;
                 BRepGProp::LinearProperties(edges[edge], myLengths[edge]);
               }
               counted.Done();
             },
             fault) &&
         GuardedFor(
             solids.size(),
             [&](std::size_t solid) { SumVolume(solid, solids); }, fault);
}

}  // namespace idcard
