#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_TRIMMINGGRID_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_TRIMMINGGRID_H_

#include <BRepTopAdaptor_FClass2d.hxx>
#include <TopAbs_State.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt2d.hxx>
#include <vector>

namespace idcard {

// Where points of a face's parameter space lie against its trimming, as the
// face's own classifier says, answered at once for most of them: a grid
// over the face's parameter box marks the cells its edges pass near, and
// every other cell lies wholly inside or outside, as the one cell of its
// region classified on building says. A point in a cell near an edge, or
// outside the box, is classified as before. Keeps state of its own while it
// works: one per thread.
class TrimmingGrid {
 public:
  TrimmingGrid(const TopoDS_Face& face, double u1, double u2, double v1,
               double v2);

  // IN, OUT, or ON (on the boundary, within the face's tolerance).
  TopAbs_State Perform(const gp_Pnt2d& uv) const;

 private:
  enum Cell : unsigned char { kUnknown, kNearEdge, kIn, kOut };

  bool MarkEdges(const TopoDS_Face& face);
  void MarkSegment(const gp_Pnt2d& from, const gp_Pnt2d& to);
  void Widen();
  void FillRegions();
  void FillRegion(int start);
  gp_Pnt2d CellCentre(int cell) const;

  BRepTopAdaptor_FClass2d myClassifier;
  double myU1, myV1, myCellU, myCellV;
  int myNu = 0, myNv = 0;
  std::vector<unsigned char> myCells;  // row after row along v
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_TRIMMINGGRID_H_
