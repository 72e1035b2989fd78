#include "run/CompareCommand.h"

#include "judge/CompareParts.h"
#include "judge/QualityRows.h"
#include "run/VerdictParts.h"

int RunCompareCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  const StepPart &before = read.parts[0], &after = read.parts[1];
  Validation validation = CompareParts(before, after, options.tolerances,
                                       options.shape ? &read.shapes : nullptr);
  if (options.quality) {
    const QualityLimits limits;
    AddQualityComparison(validation, before,
                         PartQuality(before, read.shapes.before, limits), after,
                         PartQuality(after, read.shapes.after, limits), limits);
  }
  return read.TellVerdict(Command::Compare, options, validation);
}
