#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_

#include <string>
#include <vector>

#include "FaceMesh.h"
#include "StepPart.h"

// Reads and measures the STEP file at path, under Open CASCADE's fault
// guard: a damaged file gives the part that could be read, with its
// failures counted. With meshes, also triangulates its faces for a report's
// view (an ID card read back has no shapes: none). When no part can be had,
// gives false with a one-line cause in error.
bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<FaceMesh>* meshes = nullptr);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
