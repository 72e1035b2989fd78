#include "measure/PlanarFace.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cmath>
#include <math.hxx>
#include <math_Vector.hxx>
#include <vector>

#include "measure/PointMass.h"

namespace idcard {

namespace {

// An arc is integrated in pieces of at most this angle: its integrands are
// of trigonometric degree 3, which 8 Gauss points resolve to the last digit
// over such a piece.
constexpr double kArcPiece = M_PI / 8.0;
constexpr int kArcOrder = 8;

// The Gauss points that integrate exactly the integrands along a polynomial
// curve of the degree (at most 3 * degree - 1 in its parameter), where Open
// CASCADE has them.
int SplineOrder(int degree) { return std::max(1, (3 * degree + 1) / 2); }

bool Integrable(const Geom2dAdaptor_Curve& curve) {
  switch (curve.GetType()) {
    case GeomAbs_Line:
    case GeomAbs_Circle:
      return true;
    case GeomAbs_BSplineCurve:
      return !curve.IsRational() &&
             SplineOrder(curve.Degree()) <= math::GaussPointsMax();
    default:
      return false;
  }
}

// The parameters from t0 to t1 the curve is integrated between: an arc's
// pieces, a spline's knots (within a span it is one polynomial).
std::vector<double> Pieces(const Geom2dAdaptor_Curve& curve, double t0,
                           double t1) {
  std::vector<double> breaks = {t0};
  if (curve.GetType() == GeomAbs_Circle) {
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) / kArcPiece)));
    for (int piece = 1; piece < pieces; ++piece)
      breaks.push_back(t0 + (t1 - t0) * piece / pieces);
  } else {
    const Handle(Geom2d_BSplineCurve) spline = curve.BSpline();
    const double low = std::min(t0, t1), high = std::max(t0, t1);
    std::vector<double> knots;
    for (int k = 1; k <= spline->NbKnots(); ++k) {
      if (spline->Knot(k) > low && spline->Knot(k) < high)
        knots.push_back(spline->Knot(k));
    }
    if (t0 > t1) std::reverse(knots.begin(), knots.end());
    breaks.insert(breaks.end(), knots.begin(), knots.end());
  }
  breaks.push_back(t1);
  return breaks;
}

// The plane's integrals over its domain in its own coordinates (u, v) about
// a point of it (u0, v0): the area and the first moments of u and v.
struct PlaneIntegrals {
  double u0 = 0.0, v0 = 0.0;
  double area = 0.0, momentU = 0.0, momentV = 0.0;

  // Adds one edge's share of the boundary integrals, from t0 to t1 along
  // its curve in the plane: a line's in closed form, an arc's and a
  // spline's by Gauss, piece by piece.
  void AddEdge(const Geom2dAdaptor_Curve& curve, double t0, double t1) {
    if (curve.GetType() == GeomAbs_Line) {
      AddSegment(curve.Value(t0), curve.Value(t1));
      return;
    }
    const int order = curve.GetType() == GeomAbs_Circle
                          ? kArcOrder
                          : SplineOrder(curve.Degree());
    math_Vector points(1, order), weights(1, order);
    math::GaussPoints(order, points);
    math::GaussWeights(order, weights);
    const std::vector<double> breaks = Pieces(curve, t0, t1);
    for (std::size_t piece = 1; piece < breaks.size(); ++piece) {
      const double mid = (breaks[piece - 1] + breaks[piece]) / 2.0;
      const double half = (breaks[piece] - breaks[piece - 1]) / 2.0;
      for (int i = 1; i <= order; ++i) {
        gp_Pnt2d p;
        gp_Vec2d d;
        curve.D1(mid + half * points(i), p, d);
        const double u = p.X() - u0, v = p.Y() - v0;
        const double w = weights(i) * half;
        area += w * u * d.Y();
        momentU += w * u * u / 2.0 * d.Y();
        momentV -= w * v * v / 2.0 * d.X();
      }
    }
  }

  // The integrals along a straight segment, exactly.
  void AddSegment(const gp_Pnt2d& from, const gp_Pnt2d& to) {
    const double ua = from.X() - u0, va = from.Y() - v0;
    const double ub = to.X() - u0, vb = to.Y() - v0;
    area += (ua + ub) / 2.0 * (vb - va);
    momentU += (ua * ua + ua * ub + ub * ub) / 6.0 * (vb - va);
    momentV -= (va * va + va * vb + vb * vb) / 6.0 * (ub - ua);
  }
};

}  // namespace

bool PlanarFace::Load(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() != GeomAbs_Plane) return false;
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  PlaneIntegrals sums;
  bool first = true;
  for (TopExp_Explorer e(forward, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    const TopAbs_Orientation orientation = edge.Orientation();
    if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED)
      return false;
    double t0 = 0.0, t1 = 0.0;
    const Handle(Geom2d_Curve) pcurve =
        BRep_Tool::CurveOnSurface(edge, forward, t0, t1);
    if (pcurve.IsNull()) return false;
    const Geom2dAdaptor_Curve curve(pcurve, t0, t1);
    if (!Integrable(curve)) return false;
    if (first) {
      // About a point of the boundary: coordinates far from the plane's
      // origin would lose digits to cancellation.
      const gp_Pnt2d start = curve.Value(t0);
      sums.u0 = start.X();
      sums.v0 = start.Y();
      first = false;
    }
    if (orientation == TopAbs_REVERSED) std::swap(t0, t1);
    sums.AddEdge(curve, t0, t1);
  }
  if (first || !(sums.area > 0.0)) return false;
  const gp_Pln plane = surface.Plane();
  const gp_Ax3& frame = plane.Position();
  const gp_XYZ x = frame.XDirection().XYZ(), y = frame.YDirection().XYZ();
  myArea = sums.area;
  myCentroid.SetXYZ(plane.Location().XYZ() +
                    x * (sums.u0 + sums.momentU / sums.area) +
                    y * (sums.v0 + sums.momentV / sums.area));
  // The surface's normal is the cross product of its derivatives, whatever
  // the handedness of its frame.
  myNormal = gp_Dir(x.Crossed(y));
  if (face.Orientation() == TopAbs_REVERSED) myNormal.Reverse();
  myOrigin = gp_Pnt(0, 0, 0).Transformed(face.Location().Transformation());
  return true;
}

GProp_GProps PlanarFace::Surface() const {
  return PointMass(myOrigin, myArea, myCentroid);
}

GProp_GProps PlanarFace::Volume(const gp_Pnt& about) const {
  const gp_XYZ toFace = myCentroid.XYZ() - about.XYZ();
  const double height = toFace.Dot(myNormal.XYZ());
  return PointMass(about, myArea * height / 3.0,
                   gp_Pnt(about.XYZ() + 0.75 * toFace));
}

}  // namespace idcard
