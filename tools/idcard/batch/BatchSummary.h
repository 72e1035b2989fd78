#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHSUMMARY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHSUMMARY_H_

#include <cstdio>
#include <string>
#include <vector>

#include "batch/JobResult.h"

namespace idcard {

// What a batch gave, one run or several merged: the count of each verdict,
// the jobs that did not pass, the slowest, and the exit status.
class BatchSummary {
 public:
  // One result per row: where a row has several (a batch resumed, folders
  // merged), the last.
  explicit BatchSummary(const std::vector<JobResult>& results);

  // The results, one per row, in the manifest's order.
  const std::vector<JobResult>& Results() const { return myResults; }

  // "N jobs: passed P, failed F, unchecked U, errors E".
  std::string CountsLine() const;

  void Print(std::FILE* out) const;

  // 2 when a job had an error, else the worst of the jobs' verdicts' exit
  // statuses: 1 when one failed, else 0 (unchecked jobs included: they
  // failed nothing, and are counted apart).
  int ExitCode() const;

 private:
  int Count(const char* verdict) const;

  std::vector<JobResult> myResults;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHSUMMARY_H_
