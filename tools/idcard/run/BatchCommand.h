#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_BATCHCOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_BATCHCOMMAND_H_

#include "batch/BatchOptions.h"

namespace idcard {

// idcard batch: a manifest's checks and compares, each job this tool in a
// child process (argv0 finds it where /proc cannot), or the merge of
// result folders. The exit status of batch/Batch.h.
int RunBatchCommand(const BatchOptions& options, const char* argv0);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_BATCHCOMMAND_H_
