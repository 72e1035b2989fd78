#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_

#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <string>
#include <vector>

#include "part/ProgressReport.h"
#include "part/StepPart.h"

namespace idcard {

// The integrals that a part's figures are composed from, each computed
// once: the surface of every face, the length of every edge, and the volume
// of every solid. A volume integral depends on the point it is taken about,
// so faces' volumes add up only about one point: each solid's faces are
// integrated about the solid's own point, the one Open CASCADE's
// BRepGProp::VolumeProperties takes, and summed in its order, so that the
// solid's figures are those of VolumeProperties, while its faces are
// integrated side by side. A plane bounded by lines and arcs is measured by
// formula instead (PlanarFace.h). A shape placed several times (the same
// TShape) is integrated once, at its first placement, and its other placements'
// figures composed from those (DistinctShapes.h).
class Integrals {
 public:
  // The relative precision the adaptive integration is asked for by
  // default: the fixed-order default is off by 1e-3 on some freeform faces.
  static constexpr double kDefaultPrecision = 1e-7;
  // The much finer one a figure is taken again at where a verdict hangs on
  // it (a row near a level).
  static constexpr double kFinePrecision = 1e-10;

  // Integrates every distinct shape to the relative precision, on every
  // core the task scheduler gives, each alone: the figures are the same at
  // any number of threads. False, with in fault the failure of the first
  // integral Open CASCADE faulted on.
  bool Compute(const std::vector<TopoDS_Shape>& faces,
               const std::vector<TopoDS_Shape>& solids,
               const std::vector<TopoDS_Shape>& edges, double precision,
               std::string& fault, const ProgressReport& progress);

  const GProp_GProps& Surface(std::size_t face) const {
    return mySurfaces[face];
  }
  const GProp_GProps& Volume(std::size_t solid) const {
    return myVolumes[solid];
  }
  const GProp_GProps& Length(std::size_t edge) const { return myLengths[edge]; }

 private:
  // One face of a solid, to be integrated about the solid's point.
  struct SolidFace {
    TopoDS_Face face;
    gp_Pnt about;
  };

  bool ComputeDistinct(const std::vector<TopoDS_Shape>& faces,
                       const std::vector<TopoDS_Shape>& solids,
                       const std::vector<TopoDS_Shape>& edges, double precision,
                       std::string& fault, const ProgressReport& progress);
  void PlanVolumes(const std::vector<TopoDS_Shape>& solids);
  void SumVolume(std::size_t solid, const std::vector<TopoDS_Shape>& solids);

  std::vector<GProp_GProps> mySurfaces;
  std::vector<GProp_GProps> myVolumes;
  std::vector<GProp_GProps> myLengths;
  std::vector<SolidFace> mySolidFaces;
  std::vector<GProp_GProps> myFaceVolumes;  // one per solid face
  // For each solid, where its faces start in mySolidFaces; a solid whose
  // faces cannot be split is integrated whole (the range is empty).
  std::vector<std::size_t> myFirstFace;
  std::vector<bool> myWhole;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_
