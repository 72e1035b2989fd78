#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_

#include <string>

#include "batch/BatchOptions.h"

namespace idcard {

// idcard batch. Each gives the exit status: 0 every job passed (or found
// nothing to check), 1 one failed, 2 one had an error or the batch could
// not run.

// The checks and compares of a manifest, each in a child process of tool, a
// number at a time, their results appended to DIR/results.jsonl as they
// end.
int RunBatch(const BatchOptions& options, const std::string& tool);

// The summary of several result folders as one run's, with --out their
// results in one.
int MergeBatches(const BatchOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_
