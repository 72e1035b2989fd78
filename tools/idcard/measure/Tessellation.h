#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_TESSELLATION_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_TESSELLATION_H_

#include <TopoDS_Shape.hxx>
#include <string>
#include <vector>

#include "measure/FaceMesh.h"
#include "part/StepPart.h"

namespace idcard {

// Triangulates every face of part, whose shapes are given in the order of
// its elements, with a deflection relative to the part's size (its
// bounding-box diagonal), so that a report's mesh stays small whatever the
// part's scale. Faces the mesher leaves bare are left out. False, with the
// failure in fault, when Open CASCADE faulted.
bool TessellateFaces(const std::vector<TopoDS_Shape>& shapes,
                     const StepPart& part, std::vector<FaceMesh>& meshes,
                     std::string& fault);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_TESSELLATION_H_
