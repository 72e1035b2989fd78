#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDBOUNDARY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDBOUNDARY_H_

#include <tbb/enumerable_thread_specific.h>

#include <Bnd_Box.hxx>
#include <Extrema_ExtPS.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <memory>
#include <vector>

#include "measure/distance/FaceBoxTree.h"
#include "measure/distance/TrimmingGrid.h"

namespace idcard {

// The boundary of one side's solid, its faces, that points of the other
// side are measured against: the exact distance to each face's surface
// within its trimming, or to its edges, the faces found through a tree of
// their boxes. Built once; Distance may be called from many threads at
// once.
class SolidBoundary {
 public:
  explicit SolidBoundary(const std::vector<TopoDS_Face>& faces);

  // The distance from point to the nearest face; infinity without faces.
  // A point within the modelling precision of a face is taken to be on it,
  // at the distance found first. nearest, when given, is the face to try
  // first (the nearest to the point measured before, close by), and gets
  // the face found nearest to this one.
  double Distance(const gp_Pnt& point, std::size_t* nearest = nullptr) const;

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
  // What finds the feet of a point on one face: its surface's extrema,
  // whose set-up (a grid over a free-form surface) is made once, and the
  // classifier of its trimming. Each keeps state of its own while it works:
  // every thread makes its own, for a face it first needs.
  struct Projector {
    explicit Projector(const Face& face);
    GeomAdaptor_Surface surface;
    Extrema_ExtPS feet;
    TrimmingGrid trimming;
  };
  using Projectors = std::vector<std::unique_ptr<Projector>>;

  static Face Prepare(const TopoDS_Face& face);
  double FaceDistance(std::size_t face, const gp_Pnt& point,
                      double bound) const;
  // A foot of a point on a face's surface, not yet classified.
  struct Foot {
    double distance;
    gp_Pnt2d uv;
  };
  // The feet of point on the projector's surface, the nearest first.
  static std::vector<Foot> FeetOf(Projector& projector, const gp_Pnt& point);
  static double EdgeDistance(const Edge& edge, const gp_Pnt& point);
  Projector& ProjectorOf(std::size_t face) const;

  std::vector<Face> myFaces;
  FaceBoxTree myTree;
  mutable tbb::enumerable_thread_specific<Projectors> myProjectors;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SOLIDBOUNDARY_H_
