#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_MANIFEST_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_MANIFEST_H_

#include <string>
#include <vector>

#include "batch/BatchJob.h"

namespace idcard {

// A batch's manifest: CSV with a header, either a `file` column (each row a
// check), `before` and `after` columns (each row a compare) or `in` and
// `out` columns (each row a stamp of in into out, read back), and an
// optional `timeout` column (a row's own time limit in seconds, where its
// cell is not empty); other columns are ignored. Fields may be quoted ("a, b",
// "say ""x"""), and a quoted field may span lines.
struct Manifest {
  std::vector<BatchJob> jobs;

  // Reads path. A bad row becomes a job holding its error; false, with the
  // cause in error, only when the manifest as a whole is unusable (unreadable,
  // no header, no file nor before and after columns).
  static bool Read(const std::string& path, Manifest& manifest,
                   std::string& error);

  // Every count-th job starting at the index-th (from 0), in order.
  Manifest Shard(int index, int count) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_MANIFEST_H_
