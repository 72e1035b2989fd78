#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_WORKERPOOL_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_WORKERPOOL_H_

#include <functional>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/JobResult.h"

namespace idcard {

// Runs jobs on a number of workers, each taking the next job in the
// manifest's order when it is free. Each worker waits on one child process
// at a time, so the workers are threads and the work is in the children.
class WorkerPool {
 public:
  // run gives a job's result, and false when the batch was stopped before
  // the job ended; finished is called with each result, one call at a time.
  using Run = std::function<bool(const BatchJob&, JobResult&)>;
  using Finished = std::function<void(const JobResult&)>;

  explicit WorkerPool(int workers) : myWorkers(workers) {}

  // Every job, unless run said the batch was stopped.
  void RunAll(const std::vector<BatchJob>& jobs, const Run& run,
              const Finished& finished) const;

 private:
  int myWorkers;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_WORKERPOOL_H_
