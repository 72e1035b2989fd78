/*
 * Turns a file into a measured part, directly or under a time limit. An ID card is loaded as it
 * stands; any other file is read as STEP, measured and, on request, meshed, each stage running
 * only if the one before succeeded. The timed form runs the direct one into shared storage and
 * hands over the results only when it finished in time.
 */
#include "measure/MeasuredStepPart.h"

#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "measure/PartMeasure.h"
#include "measure/Tessellation.h"
#include "part/DeepStack.h"
#include "read/IdCardFile.h"
#include "read/InputFile.h"
#include "read/StepReader.h"
#include "read/TestFault.h"

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<TopoDS_Shape>* kept,
                  std::vector<FaceMesh>* meshes) {
  if (!IsReadableFile(path, error)) return false;
  if (IsIdCardFile(path)) return ReadIdCardFile(path, part, error);
  PartShapes shapes;
  if (!ReadStepFile(path, part, shapes, error, progress)) return false;
  std::string fault;
  const bool measured = MeasurePart(shapes, part, fault, progress);
  // Meshing needs the shapes, so it comes before they are moved out to kept.
  if (measured && (meshes == nullptr ||
                   TessellateFaces(shapes.elements, part, *meshes, fault))) {
    if (kept) *kept = std::move(shapes.elements);
    return true;
  }
  // Drops what was already read, so that a failure leaves no half-measured part.
  part = StepPart();
  error = std::string("damaged: the ") + (measured ? "mesher" : "reader") +
          " failed on it (" + fault + ")";
  return false;
}

namespace {

// What a bounded read gives, owned with the reading thread: a read that
// runs past its time writes into this, never into the caller's.
struct BoundedRead {
  StepPart part;
  std::string error;
  std::vector<TopoDS_Shape> shapes;
  std::vector<FaceMesh> meshes;
  bool read = false;
};

}  // namespace

bool ReadStepPartWithin(double seconds, const std::string& path, StepPart& part,
                        std::string& error, const ProgressReport& progress,
                        std::vector<TopoDS_Shape>* shapes,
                        std::vector<FaceMesh>* meshes, bool& timedOut) {
  const auto run = std::make_shared<BoundedRead>();
  // The thread gets these flags, not the caller's pointers, which may be gone when a late read
  // ends.
  const bool keepShapes = shapes != nullptr, keepMeshes = meshes != nullptr;
  timedOut = !RunOnDeepStack(
      [run, path, progress, keepShapes, keepMeshes] {
        FaultForTests(path);
        run->read = ReadStepPart(path, run->part, run->error, progress,
                                 keepShapes ? &run->shapes : nullptr,
                                 keepMeshes ? &run->meshes : nullptr);
      },
      seconds);
  if (timedOut) {
    std::ostringstream limit;
    limit << "took longer than " << seconds << " s to read";
    error = limit.str();
    return false;
  }
  // Handed over for a failed read too, whose cause is in error.
  part = std::move(run->part);
  error = std::move(run->error);
  if (shapes) *shapes = std::move(run->shapes);
  if (meshes) *meshes = std::move(run->meshes);
  return run->read;
}
