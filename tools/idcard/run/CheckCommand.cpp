#include "run/CheckCommand.h"

#include <string>

#include "judge/CheckEmbedded.h"
#include "judge/CheckPmi.h"
#include "run/VerdictParts.h"

int RunCheckCommand(const VerdictOptions& options) {
  VerdictParts read;
  if (const int status = read.Read(options)) return status;
  const Validation validation =
      CheckEmbedded(read.parts.front(), options.tolerances);
  const int status = read.TellVerdict(Command::Check, options, validation);
  const bool unchecked = std::string(validation.Verdict()) == "unchecked" ||
                         PmiAllNotChecked(validation);
  return status == 0 && unchecked && options.requireProperties ? 1 : status;
}
