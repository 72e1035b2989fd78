#include "MeasuredStepPart.h"

#include "IdCardFile.h"
#include "InputFile.h"
#include "PartMeasure.h"
#include "StepReader.h"
#include "Tessellation.h"

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<FaceMesh>* meshes) {
  if (!IsReadableFile(path, error)) return false;
  if (IsIdCardFile(path)) return ReadIdCardFile(path, part, error);
  std::vector<TopoDS_Shape> shapes;
  if (!ReadStepFile(path, part, shapes, error, progress)) return false;
  std::string fault;
  const bool measured = MeasurePart(shapes, part, fault, progress);
  if (measured &&
      (meshes == nullptr || TessellateFaces(shapes, part, *meshes, fault)))
    return true;
  part = StepPart();
  error = std::string("damaged: the ") + (measured ? "mesher" : "reader") +
          " failed on it (" + fault + ")";
  return false;
}
