#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_

#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <string>
#include <vector>

#include "StepPart.h"

// The integrals that a part's figures are composed from, each computed
// once: the surface of every face, the length of every edge, and the volume
// of every solid, over its own faces (volumes are integrated solid by solid:
// each face's volume integral takes its own reference point, so faces'
// volumes do not add up).
class Integrals {
 public:
  // Integrates every shape, on every core the task scheduler gives, each
  // alone: the figures are the same at any number of threads. False, with
  // in fault the failure of the first shape Open CASCADE faulted on, faces
  // first, then solids, then edges.
  bool Compute(const std::vector<TopoDS_Shape>& faces,
               const std::vector<TopoDS_Shape>& solids,
               const std::vector<TopoDS_Shape>& edges, std::string& fault,
               const ProgressReport& progress);

  const GProp_GProps& Surface(std::size_t face) const {
    return mySurfaces[face];
  }
  const GProp_GProps& Volume(std::size_t solid) const {
    return myVolumes[solid];
  }
  const GProp_GProps& Length(std::size_t edge) const { return myLengths[edge]; }

 private:
  std::vector<GProp_GProps> mySurfaces;
  std::vector<GProp_GProps> myVolumes;
  std::vector<GProp_GProps> myLengths;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_INTEGRALS_H_
