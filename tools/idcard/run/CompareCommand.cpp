#include "run/CompareCommand.h"

#include "judge/CompareParts.h"
#include "run/VerdictParts.h"

int RunCompareCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  const Validation validation =
      CompareParts(read.parts[0], read.parts[1], read.policy,
                   options.shape ? &read.shapes : nullptr);
  return read.TellVerdict(Command::Compare, options, validation);
}
