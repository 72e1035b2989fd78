#include "run/CompareCommand.h"

#include "judge/CompareParts.h"
#include "judge/QualityRows.h"
#include "run/VerdictParts.h"

int RunCompareCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  StepPart &before = read.parts[0], &after = read.parts[1];
  Validation validation = CompareParts(before, after, read.policy,
                                       options.shape ? &read.shapes : nullptr);
  if (options.quality) {
    const QualityLimits limits;
    const QualityFound was = PartQuality(before, read.shapes.before, limits);
    const QualityFound is = PartQuality(after, read.shapes.after, limits);
    AddQualityComparison(validation, before, was, after, is, limits);
    MarkFindings(before, was);
    MarkFindings(after, is);
  }
  return read.TellVerdict(Command::Compare, options, validation);
}
