#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OUTPUTFOLDERS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OUTPUTFOLDERS_H_

#include <optional>

#include "run/options/ToolOptions.h"

namespace idcard {

// Every output of the command options ask for held to the rule of
// part/OutputFolder.h, before anything is read or written: nothing when
// all may be written; else the exit status of the refusal, one line naming
// the first output and the folder it lacks.
std::optional<int> RefusedOutputs(const ToolOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OUTPUTFOLDERS_H_
