#include "measure/distance/TrimmingGrid.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cmath>

namespace idcard {

namespace {

// Cells along either direction: finer for faces of more edges (holes), so
// that the cells near an edge stay a small share of the face.
constexpr double kCellsPerRootOfEdges = 48.0;
constexpr int kCellsMinimum = 16;
constexpr int kCellsMaximum = 512;
// Points of an edge's parameter-space curve per cell of its length: close
// enough that the curve between two of them stays within the cells around.
constexpr double kPointsPerCell = 4.0;
constexpr int kCurvePointsMinimum = 32;
constexpr int kCurvePointsMaximum = 100000;

int CellsFor(int edges) {
  const double cells = kCellsPerRootOfEdges * std::sqrt(double(edges));
  return std::clamp(static_cast<int>(std::ceil(cells)), kCellsMinimum,
                    kCellsMaximum);
}

int EdgesOf(const TopoDS_Face& face) {
  int edges = 0;
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) ++edges;
  return edges;
}

}  // namespace

TrimmingGrid::TrimmingGrid(const TopoDS_Face& face, double u1, double u2,
                           double v1, double v2)
    : myClassifier(face, BRep_Tool::Tolerance(face)),
      myU1(u1),
      myV1(v1),
      myCellU(0.0),
      myCellV(0.0) {
  const int cells = CellsFor(EdgesOf(face));
  if (!(u2 > u1) || !(v2 > v1) || !std::isfinite(u2 - u1) ||
      !std::isfinite(v2 - v1))
    return;
  myNu = myNv = cells;
  myCellU = (u2 - u1) / myNu;
  myCellV = (v2 - v1) / myNv;
  myCells.assign(static_cast<std::size_t>(myNu) * myNv, kUnknown);
  if (!MarkEdges(face)) {
    myCells.clear();
    return;
  }
  Widen();
  FillRegions();
}

TopAbs_State TrimmingGrid::Perform(const gp_Pnt2d& uv) const {
  if (myCells.empty()) return myClassifier.Perform(uv);
  const double cu = (uv.X() - myU1) / myCellU;
  const double cv = (uv.Y() - myV1) / myCellV;
  if (!(cu >= 0.0 && cu < myNu && cv >= 0.0 && cv < myNv))
    return myClassifier.Perform(uv);
  const unsigned char cell = myCells[static_cast<std::size_t>(cv) * myNu +
                                     static_cast<std::size_t>(cu)];
  if (cell == kIn) return TopAbs_IN;
  if (cell == kOut) return TopAbs_OUT;
  return myClassifier.Perform(uv);
}

// Marks the cells that each edge's curve in the face's parameter space
// passes through, from points close along it; false when an edge has no
// such curve.
bool TrimmingGrid::MarkEdges(const TopoDS_Face& face) {
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) curve =
        BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (curve.IsNull() || !std::isfinite(first) || !std::isfinite(last))
      return false;
    // Its length in cells, from a coarse polyline, gives the points taken.
    double cells = 0.0;
    for (int i = 1; i <= kCurvePointsMinimum; ++i) {
      const gp_Pnt2d a =
          curve->Value(first + (i - 1) * (last - first) / kCurvePointsMinimum);
      const gp_Pnt2d b =
          curve->Value(first + i * (last - first) / kCurvePointsMinimum);
      cells += std::hypot((b.X() - a.X()) / myCellU, (b.Y() - a.Y()) / myCellV);
    }
    const int points = static_cast<int>(
        std::clamp(std::ceil(kPointsPerCell * cells),
                   double{kCurvePointsMinimum}, double{kCurvePointsMaximum}));
    gp_Pnt2d previous = curve->Value(first);
    for (int i = 1; i <= points; ++i) {
      const gp_Pnt2d next = curve->Value(first + i * (last - first) / points);
      MarkSegment(previous, next);
      previous = next;
    }
  }
  return true;
}

void TrimmingGrid::MarkSegment(const gp_Pnt2d& from, const gp_Pnt2d& to) {
  const auto index = [](double at, double origin, double size, int count) {
    return std::clamp(static_cast<int>(std::floor((at - origin) / size)), 0,
                      count - 1);
  };
  const int i1 = index(std::min(from.X(), to.X()), myU1, myCellU, myNu);
  const int i2 = index(std::max(from.X(), to.X()), myU1, myCellU, myNu);
  const int j1 = index(std::min(from.Y(), to.Y()), myV1, myCellV, myNv);
  const int j2 = index(std::max(from.Y(), to.Y()), myV1, myCellV, myNv);
  for (int j = j1; j <= j2; ++j)
    for (int i = i1; i <= i2; ++i)
      myCells[static_cast<std::size_t>(j) * myNu + i] = kNearEdge;
}

// Widens the marked cells by one all round, for the curve between its
// points and the classifier's own tolerance.
void TrimmingGrid::Widen() {
  const std::vector<unsigned char> marked = myCells;
  for (int j = 0; j < myNv; ++j) {
    for (int i = 0; i < myNu; ++i) {
      if (marked[static_cast<std::size_t>(j) * myNu + i] != kNearEdge) continue;
      for (int b = std::max(0, j - 1); b <= std::min(myNv - 1, j + 1); ++b)
        for (int a = std::max(0, i - 1); a <= std::min(myNu - 1, i + 1); ++a)
          myCells[static_cast<std::size_t>(b) * myNu + a] = kNearEdge;
    }
  }
}

void TrimmingGrid::FillRegions() {
  for (std::size_t cell = 0; cell < myCells.size(); ++cell) {
    if (myCells[cell] == kUnknown) FillRegion(static_cast<int>(cell));
  }
}

// The cells reached from start without crossing a marked one lie on one
// side of every edge: they take the state of their first and last cells
// when the classifier gives both the same, and are left to the classifier
// otherwise (a trimming that does not close).
void TrimmingGrid::FillRegion(int start) {
  std::vector<int> region = {start};
  myCells[start] = kNearEdge;  // taken; its state is set below
  for (std::size_t k = 0; k < region.size(); ++k) {
    const int i = region[k] % myNu, j = region[k] / myNu;
    const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
    for (const auto& [a, b] : next) {
      if (a < 0 || b < 0 || a >= myNu || b >= myNv) continue;
      const int cell = b * myNu + a;
      if (myCells[cell] != kUnknown) continue;
      myCells[cell] = kNearEdge;
      region.push_back(cell);
    }
  }
  const TopAbs_State first = myClassifier.Perform(CellCentre(region.front()));
  const TopAbs_State last = myClassifier.Perform(CellCentre(region.back()));
  if (first != last || (first != TopAbs_IN && first != TopAbs_OUT)) return;
  const unsigned char state = first == TopAbs_IN ? kIn : kOut;
  for (int cell : region) myCells[cell] = state;
}

gp_Pnt2d TrimmingGrid::CellCentre(int cell) const {
  return gp_Pnt2d(myU1 + (cell % myNu + 0.5) * myCellU,
                  myV1 + (cell / myNu + 0.5) * myCellV);
}

}  // namespace idcard
