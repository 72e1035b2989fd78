#include "MeasuredStepPart.h"

#include "IdCardFile.h"
#include "InputFile.h"
#include "PartMeasure.h"
#include "StepReader.h"

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress) {
  if (!IsReadableFile(path, error)) return false;
  if (IsIdCardFile(path)) return ReadIdCardFile(path, part, error);
  PartShapes shapes;
  if (!ReadStepFile(path, part, shapes, error, progress)) return false;
  std::string fault;
  if (MeasurePart(shapes, part, fault, progress)) return true;
  part = StepPart();
  error = "damaged: the reader failed on it (" + fault + ")";
  return false;
}
