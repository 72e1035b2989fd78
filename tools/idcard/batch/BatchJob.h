#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHJOB_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHJOB_H_

#include <optional>
#include <string>
#include <vector>

#include "part/Command.h"

namespace idcard {

// One row of a manifest: a check of one file, a compare of two, or a stamp
// of one into another.
struct BatchJob {
  int row = 0;                       // the manifest's data rows counted from 1
  Command command = Command::Check;  // Check, Compare or Stamp
  // As the manifest writes them, and where they are (relative to the
  // manifest's folder).
  std::vector<std::string> inputs;
  std::vector<std::string> paths;
  // The row's own time limit in seconds, where its timeout cell gives one;
  // else the batch's.
  std::optional<double> timeout;
  // A row that cannot run (an unparseable line, an empty cell, a missing
  // file) says why; it is that row's error.
  std::string error;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHJOB_H_
