#include "measure/distance/SolidBoundary.h"

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cmath>
#include <limits>

namespace idcard {

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

std::vector<Bnd_Box> BoxesOf(const std::vector<TopoDS_Face>& faces) {
  std::vector<Bnd_Box> boxes(faces.size());
  // From the geometry, not a triangulation, so that each box holds its face
  // whole.
  for (std::size_t i = 0; i < faces.size(); ++i)
    BRepBndLib::Add(faces[i], boxes[i], false);
  return boxes;
}

}  // namespace

SolidBoundary::SolidBoundary(const std::vector<TopoDS_Face>& faces)
    : myTree(BoxesOf(faces)) {
  for (const TopoDS_Face& face : faces) myFaces.push_back(Prepare(face));
}

SolidBoundary::Face SolidBoundary::Prepare(const TopoDS_Face& face) {
  Face prepared;
  prepared.face = face;
  prepared.surface = BRep_Tool::Surface(face);
  BRepTools::UVBounds(face, prepared.u1, prepared.u2, prepared.v1, prepared.v2);
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    Edge e;
    e.curve = BRep_Tool::Curve(edge, e.first, e.last);
    if (e.curve.IsNull()) continue;  // degenerate: its vertex is on another
    BRepBndLib::Add(edge, e.box, false);
    prepared.edges.push_back(e);
  }
  return prepared;
}

double SolidBoundary::Distance(const gp_Pnt& point,
                               std::size_t* nearest) const {
  return myTree.Nearest(
      point,
      [this](std::size_t face, const gp_Pnt& p, double bound) {
        return FaceDistance(face, p, bound);
      },
      Precision::Confusion(), nearest);
}

// The least distance to a face is at a foot of the point on its surface
// inside the trimming, or on its boundary. Classifying a foot is the
// costly step, slowest for a point on the boundary itself, which is where
// every edge's samples lie: so the edges that could be nearer than the
// nearest foot (or than the modelling precision) are measured first, and a
// foot is classified only while it could still be nearer than they are.
double SolidBoundary::FaceDistance(std::size_t index, const gp_Pnt& point,
                                   double bound) const {
  const Face& face = myFaces[index];
  double best = bound;
  std::vector<char> measured(face.edges.size(), 0);
  const auto edgesWithin = [&](double limit) {
    for (std::size_t i = 0; i < face.edges.size(); ++i) {
      if (measured[i] ||
          !(FaceBoxTree::BoxDistance(face.edges[i].box, point) < limit))
        continue;
      measured[i] = 1;
      best = std::min(best, EdgeDistance(face.edges[i], point));
    }
  };
  Projector& projector = ProjectorOf(index);
  const std::vector<Foot> feet = FeetOf(projector, point);
  // A point on an edge (within the modelling precision) is measured there,
  // without classifying its foot, which is slowest on the boundary itself.
  const double nearestFoot = feet.empty() ? kFar : feet.front().distance;
  edgesWithin(std::min(best, std::max(nearestFoot, Precision::Confusion())));
  for (const Foot& foot : feet) {
    // Within the modelling precision, a point on an edge is on the face.
    if (foot.distance >= best || best <= Precision::Confusion()) break;
    if (projector.trimming.Perform(foot.uv) != TopAbs_OUT) {
      best = foot.distance;
      break;
    }
  }
  edgesWithin(best);
  return best;
}

SolidBoundary::Projector::Projector(const Face& face)
    : surface(face.surface, face.u1, face.u2, face.v1, face.v2),
      trimming(face.face, face.u1, face.u2, face.v1, face.v2) {
  feet.Initialize(surface, face.u1, face.u2, face.v1, face.v2,
                  Precision::Confusion(), Precision::Confusion());
  // The nearest foot is a minimum of the distance: the maxima that the
  // extrema look for by default cost a search of their own and are never
  // nearer.
  feet.SetFlag(Extrema_ExtFlag_MIN);
}

SolidBoundary::Projector& SolidBoundary::ProjectorOf(std::size_t index) const {
  Projectors& projectors = myProjectors.local();
  if (projectors.empty()) projectors.resize(myFaces.size());
  std::unique_ptr<Projector>& projector = projectors[index];
  if (!projector) projector = std::make_unique<Projector>(myFaces[index]);
  return *projector;
}

std::vector<SolidBoundary::Foot> SolidBoundary::FeetOf(Projector& projector,
                                                       const gp_Pnt& point) {
  std::vector<Foot> feet;
  projector.feet.Perform(point);
  if (!projector.feet.IsDone()) return feet;
  for (int i = 1; i <= projector.feet.NbExt(); ++i) {
    double u = 0, v = 0;
    projector.feet.Point(i).Parameter(u, v);
    feet.push_back(
        {std::sqrt(projector.feet.SquareDistance(i)), gp_Pnt2d(u, v)});
  }
  std::sort(feet.begin(), feet.end(), [](const Foot& a, const Foot& b) {
    return a.distance < b.distance;
  });
  return feet;
}

double SolidBoundary::EdgeDistance(const Edge& edge, const gp_Pnt& point) {
  double best = std::min(point.Distance(edge.curve->Value(edge.first)),
                         point.Distance(edge.curve->Value(edge.last)));
  GeomAPI_ProjectPointOnCurve feet(point, edge.curve, edge.first, edge.last);
  for (int i = 1; i <= feet.NbPoints(); ++i)
    best = std::min(best, feet.Distance(i));
  return best;
}

}  // namespace idcard
