#include "measure/distance/FaceSampling.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cmath>

#include "measure/distance/TrimmingGrid.h"

namespace idcard {

namespace {

// Points inside a face's trimming that its grid is refined to reach, and
// the refinements tried: a face too thin for that many keeps what it has.
constexpr int kInteriorMinimum = 9;
constexpr int kRefinements = 4;
// Cells of a face's grid along either direction, at most.
constexpr int kCellsMaximum = 400;
// Points along an edge, its two ends included, at least.
constexpr int kEdgeMinimum = 5;

// The longest of three iso-lines of the surface in one direction (along u
// when alongU), measured as a polyline: the extent the grid spreads over.
double IsoLength(const BRepAdaptor_Surface& surface, double u1, double u2,
                 double v1, double v2, bool alongU) {
  constexpr int kSegments = 8;
  double longest = 0.0;
  for (double across : {0.0, 0.5, 1.0}) {
    double length = 0.0;
    gp_Pnt previous;
    for (int i = 0; i <= kSegments; ++i) {
      const double along = static_cast<double>(i) / kSegments;
      const double u =
          alongU ? u1 + along * (u2 - u1) : u1 + across * (u2 - u1);
      const double v =
          alongU ? v1 + across * (v2 - v1) : v1 + along * (v2 - v1);
      const gp_Pnt point = surface.Value(u, v);
      if (i > 0) length += point.Distance(previous);
      previous = point;
    }
    longest = std::max(longest, length);
  }
  return longest;
}

int Cells(double length, double spacing) {
  const double cells = std::ceil(length / spacing);
  return static_cast<int>(std::clamp(cells, 1.0, double{kCellsMaximum}));
}

// The centres of an nu by nv grid over the face's parameter box that lie
// inside its trimming.
void AddInterior(const BRepAdaptor_Surface& surface,
                 const TrimmingGrid& trimming, double u1, double u2, double v1,
                 double v2, int nu, int nv, std::vector<gp_Pnt>& points) {
  for (int i = 0; i < nu; ++i) {
    const double u = u1 + (i + 0.5) * (u2 - u1) / nu;
    for (int j = 0; j < nv; ++j) {
      const double v = v1 + (j + 0.5) * (v2 - v1) / nv;
      if (trimming.Perform(gp_Pnt2d(u, v)) == TopAbs_IN)
        points.push_back(surface.Value(u, v));
    }
  }
}

void AddEdges(const TopoDS_Face& face, double spacing,
              std::vector<gp_Pnt>& points) {
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge)) continue;
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    const double length = GCPnts_AbscissaPoint::Length(curve);
    const int segments = std::max(kEdgeMinimum - 1, Cells(length, spacing));
    for (int i = 0; i <= segments; ++i)
      points.push_back(curve.Value(first + i * (last - first) / segments));
  }
}

}  // namespace

std::vector<gp_Pnt> SampleFace(const TopoDS_Face& face, double spacing) {
  std::vector<gp_Pnt> points;
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  BRepTools::UVBounds(face, u1, u2, v1, v2);
  const BRepAdaptor_Surface surface(face);
  const TrimmingGrid trimming(face, u1, u2, v1, v2);
  int nu = Cells(IsoLength(surface, u1, u2, v1, v2, true), spacing);
  int nv = Cells(IsoLength(surface, u1, u2, v1, v2, false), spacing);
  for (int pass = 0; pass <= kRefinements; ++pass) {
    points.clear();
    AddInterior(surface, trimming, u1, u2, v1, v2, nu, nv, points);
    if (points.size() >= std::size_t{kInteriorMinimum}) break;
    nu = std::min(2 * nu + 1, kCellsMaximum);
    nv = std::min(2 * nv + 1, kCellsMaximum);
  }
  AddEdges(face, spacing, points);
  return points;
}

}  // namespace idcard
