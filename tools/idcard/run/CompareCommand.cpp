/*
 * Runs one comparison: reads both files, judges them, judges again after a finer read, then adds
 * quality rows and tells the verdict.
 */
#include "run/CompareCommand.h"

#include "judge/compare/CompareParts.h"
#include "judge/quality/QualityRows.h"
#include "run/VerdictParts.h"

namespace idcard {

int RunCompareCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  // Captures by reference, so a second call judges whatever read.parts holds by then.
  auto judge = [&read, &options] {
    return CompareParts(read.parts[0], read.parts[1], read.policy,
                        options.shape ? &read.shapes : nullptr);
  };
  Validation validation = judge();
  if (read.ReadFinerWhereNear(options, validation)) validation = judge();
  StepPart &before = read.parts[0], &after = read.parts[1];
  if (options.quality) {
    // One set of limits serves both parts, so their findings can be compared.
    const QualityLimits limits;
    const QualityFound was = PartQuality(before, read.shapes.before, limits);
    const QualityFound is = PartQuality(after, read.shapes.after, limits);
    AddQualityComparison(validation, before, was, after, is, limits);
    MarkFindings(before, was);
    MarkFindings(after, is);
  }
  return read.TellVerdict(Command::Compare, options, validation);
}

}  // namespace idcard
