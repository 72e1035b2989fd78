#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_SOLIDBOUNDARY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_SOLIDBOUNDARY_H_

#include <tbb/enumerable_thread_specific.h>

#include <BRepTopAdaptor_FClass2d.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <memory>
#include <vector>

#include "FaceBoxTree.h"

// The boundary of one side's solid, its faces, that points of the other
// side are measured against: the exact distance to each face's surface
// within its trimming, or to its edges, the faces found through a tree of
// their boxes. Built once; Distance may be called from many threads at
// once.
class SolidBoundary {
 public:
  explicit SolidBoundary(const std::vector<TopoDS_Face>& faces);

  // The distance from point to the nearest face; infinity without faces.
  double Distance(const gp_Pnt& point) const;

 private:
  struct Edge {
    Handle(Geom_Curve) curve;  // placed
    double first = 0.0;
    double last = 0.0;
    Bnd_Box box;
  };
  struct Face {
    TopoDS_Face face;
    Handle(Geom_Surface) surface;  // placed
    double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
    std::vector<Edge> edges;
  };
  // A classifier of each face's trimming, made when a thread first needs
  // it: a classifier keeps state of its own while it classifies.
  using Trimmings = std::vector<std::unique_ptr<BRepTopAdaptor_FClass2d>>;

  static Face Prepare(const TopoDS_Face& face);
  double FaceDistance(std::size_t face, const gp_Pnt& point,
                      double bound) const;
  double SurfaceDistance(std::size_t face, const gp_Pnt& point) const;
  static double EdgeDistance(const Edge& edge, const gp_Pnt& point);
  const BRepTopAdaptor_FClass2d& TrimmingOf(std::size_t face) const;

  std::vector<Face> myFaces;
  std::vector<Bnd_Box> myBoxes;
  FaceBoxTree myTree;
  mutable tbb::enumerable_thread_specific<Trimmings> myTrimmings;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_SOLIDBOUNDARY_H_
