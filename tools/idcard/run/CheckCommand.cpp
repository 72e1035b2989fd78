/*
 * Runs one check: reads the part, judges its measures against the embedded properties, adds
 * quality rows when asked, and returns the verdict's exit status.
 */
#include "run/CheckCommand.h"

#include "judge/check/CheckEmbedded.h"
#include "judge/quality/QualityRows.h"
#include "run/VerdictParts.h"

namespace idcard {

int RunCheckCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  Validation validation = CheckEmbedded(read.parts.front(), read.policy);
  // True means a finer read was made, so the first rows are stale and are judged anew.
  if (read.ReadFinerWhereNear(options, validation))
    validation = CheckEmbedded(read.parts.front(), read.policy);
  StepPart& part = read.parts.front();
  if (options.quality) {
    const QualityLimits limits;
    const QualityFound found = PartQuality(part, read.shapes.before, limits);
    AddQualityRows(validation, part, found, limits);
    MarkFindings(part, found);
  }
  return read.TellVerdict(Command::Check, options, validation);
}

}  // namespace idcard
