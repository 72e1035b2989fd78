#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_

#include <string>

#include "StepPart.h"

// Reads and measures the STEP file at path, under Open CASCADE's fault
// guard: a damaged file gives the part that could be read, with its
// failures counted. When no part can be had, gives false with a one-line
// cause in error.
bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_MEASUREDSTEPPART_H_
