#include "measure/MeasuredStepPart.h"

#include <utility>
#include <vector>

#include "measure/PartMeasure.h"
#include "measure/Tessellation.h"
#include "read/IdCardFile.h"
#include "read/InputFile.h"
#include "read/StepReader.h"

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
  if (measured && (meshes == nullptr ||
                   TessellateFaces(shapes.elements, part, *meshes, fault))) {
    if (kept) *kept = std::move(shapes.elements);
    return true;
  }
  part = StepPart();
  error = std::string("damaged: the ") + (measured ? "mesher" : "reader") +
          " failed on it (" + fault + ")";
  return false;
}
