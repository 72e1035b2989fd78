#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEPREADER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEPREADER_H_

#include <string>

#include "part/ProgressReport.h"
#include "part/StepPart.h"
#include "read/PartShapes.h"

// Reads the STEP file at path, under Open CASCADE's fault guard: every
// element of the part with its names, colours, placement, children and the
// validation properties the file embeds, not yet measured; shapes gets the
// shapes to measure them on. A damaged file gives the
// part that could be read, with its failures counted. When no part can be
// had, gives false with a one-line cause in error.
bool ReadStepFile(const std::string& path, StepPart& part, PartShapes& shapes,
                  std::string& error, const ProgressReport& progress);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEPREADER_H_
