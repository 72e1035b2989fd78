#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_

#include <TopoDS_Shape.hxx>
#include <string>
#include <vector>

#include "measure/FaceMesh.h"
#include "part/ProgressReport.h"
#include "part/StepPart.h"

// Reads and measures the STEP file at path, under Open CASCADE's fault
// guard: a damaged file gives the part that could be read, with its
// failures counted. When no part can be had, gives false with a one-line
// cause in error. With shapes, keeps there each element's shape, in the
// order of part.elements, for the stages that measure shapes themselves;
// with meshes, also triangulates its faces for a report's view. A part read
// from an ID card has neither.
bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<TopoDS_Shape>* shapes = nullptr,
                  std::vector<FaceMesh>* meshes = nullptr);

// ReadStepPart on a thread with a deep stack (part/DeepStack.h), for at
// most seconds. When it takes longer, gives false with "took longer than N
// s" in error and timedOut set: the read is then still under way, and the
// process must end without touching part, shapes or meshes.
bool ReadStepPartWithin(double seconds, const std::string& path, StepPart& part,
                        std::string& error, const ProgressReport& progress,
                        std::vector<TopoDS_Shape>* shapes,
                        std::vector<FaceMesh>* meshes, bool& timedOut);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
