#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHCIRESULTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHCIRESULTS_H_

#include <filesystem>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/JobResult.h"

namespace idcard {

// The batch's rows for a CI server, gathered from what each job wrote in
// jobsFolder (ROW.junit.xml, ROW.csv) when options ask for them:
// --junit FILE, one test suite per job, named by its row and inputs (a job
// that gave no verdict, or left no suite, is one in error; a job the batch
// failed on its own, a case that says why); --csv FILE, every job's rows
// after the job's row, command and inputs (a job in error, one line that
// says why). Each file whole or absent: 0, or the exit status of the
// failure, told.
int WriteBatchCiResults(const BatchOptions& options,
                        const std::vector<JobResult>& results,
                        const std::filesystem::path& jobsFolder);

// The names of a job's own files of its rows in the jobs folder.
std::filesystem::path JobJunitFile(const std::filesystem::path& jobsFolder,
                                   int row);
std::filesystem::path JobCsvFile(const std::filesystem::path& jobsFolder,
                                 int row);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHCIRESULTS_H_
