#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_PARTREADING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_PARTREADING_H_

#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <string>
#include <vector>

#include "measure/FaceMesh.h"
#include "measure/Integrals.h"
#include "part/ProgressReport.h"
#include "part/ReadOptions.h"
#include "part/StampAnchor.h"
#include "part/StepPart.h"

namespace idcard {

// Reads and measures the STEP file at path, under Open CASCADE's fault
// guard: a damaged file gives the part that could be read, with its
// failures counted. When no part can be had, gives false with a one-line
// cause in error. With shapes, keeps there each element's shape, in the
// order of part.elements, for the stages that measure shapes themselves;
// with meshes, also triangulates its faces for a report's view. A part read
// from an ID card has neither. With anchors, also what idcard stamp
// measures and where it goes (read/step/StampTargets.h). Integrated to the
// relative precision.
bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<TopoDS_Shape>* shapes = nullptr,
                  std::vector<FaceMesh>* meshes = nullptr,
                  std::vector<StampAnchor>* anchors = nullptr,
                  double precision = Integrals::kDefaultPrecision);

// ReadStepPart for a command, on a thread with a deep stack
// (part/DeepStack.h) for at most read.timeout seconds: a progress line on
// standard error while it reads when that is a terminal, and the faults the
// tests ask for. An assembly whose part files are not all beside it is read
// again with those found in read.searchPaths (SearchPaths.h), which
// part.foundFiles then names. A read that takes longer ends the run with one
// line, "took longer than N s to read", and exit 2: it is still under way,
// and nothing it uses may be freed.
bool ReadPart(const std::string& file, const ReadOptions& read, StepPart& part,
              std::string& error, std::vector<TopoDS_Shape>* shapes,
              std::vector<FaceMesh>* meshes,
              std::vector<StampAnchor>* anchors = nullptr,
              double precision = Integrals::kDefaultPrecision);

// Says on standard error what the reader could not do with file.
void TellReadWarnings(const std::string& file, const StepPart& part);

// What makes the read of part damaged, in words for one line; empty when
// it was read whole.
std::string DamageOf(const StepPart& part);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_PARTREADING_H_
