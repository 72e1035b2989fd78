#include "MeasuredStepPart.h"

#include <utility>
#include <vector>

#include "IdCardFile.h"
#include "InputFile.h"
#include "PartMeasure.h"
#include "StepReader.h"

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<TopoDS_Shape>* kept) {
  if (!IsReadableFile(path, error)) return false;
  if (IsIdCardFile(path)) return ReadIdCardFile(path, part, error);
  PartShapes shapes;
  if (!ReadStepFile(path, part, shapes, error, progress)) return false;
  std::string fault;
  if (MeasurePart(shapes, part, fault, progress)) {
    if (kept) *kept = std::move(shapes.elements);
    return true;
  }
  part = StepPart();
  error = "damaged: the reader failed on it (" + fault + ")";
  return false;
}
