#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRUNNER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRUNNER_H_

#include <atomic>
#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/JobOptions.h"
#include "batch/JobResult.h"

namespace idcard {

// Runs one job as the tool's own check or compare with --json and the
// batch's rules, in a child process, and reads back the verdict it gave. Its
// report goes to jobs/ROW.json, what it said on standard error to jobs/ROW.log,
// its visual report (with html) to jobs/ROW.html, its rows for a CI server
// (with junit, csv) to jobs/ROW.junit.xml and jobs/ROW.csv.
class JobRunner {
 public:
  struct Settings {
    std::string tool;        // the idcard executable
    std::string jobsFolder;  // DIR/jobs
    JobOptions job;          // what every job runs with, and is judged by
    bool junit = false;      // each job writes its rows as JUnit
    bool csv = false;        // each job writes its rows as CSV
  };

  JobRunner(const Settings& settings, const std::atomic<bool>& stop)
      : mySettings(settings), myStop(stop) {}

  // The job's result; stopped tells that the batch was stopped before it
  // ended (the result is then not the job's).
  JobResult Run(const BatchJob& job, bool& stopped) const;

 private:
  std::vector<std::string> CommandOf(const BatchJob& job) const;

  Settings mySettings;
  const std::atomic<bool>& myStop;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRUNNER_H_
