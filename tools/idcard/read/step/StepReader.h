#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPREADER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPREADER_H_

#include <string>
#include <vector>

#include "part/ProgressReport.h"
#include "part/StampAnchor.h"
#include "part/StepPart.h"
#include "read/step/PartShapes.h"

namespace idcard {

// Reads the STEP file at path, under Open CASCADE's fault guard: every
// element of the part with its names, colours, placement, children and the
// validation properties the file embeds, not yet measured; shapes gets the
// shapes to measure them on. A damaged file gives the
// part that could be read, with its failures counted. When no part can be
// had, gives false with a one-line cause in error. With anchors, also the
// targets idcard stamp measures (read/step/StampTargets.h), after the file's
// own, and where each goes.
bool ReadStepFile(const std::string& path, StepPart& part, PartShapes& shapes,
                  std::string& error, const ProgressReport& progress,
                  std::vector<StampAnchor>* anchors = nullptr);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPREADER_H_
