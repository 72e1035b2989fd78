#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_QUALITYCOUNT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_QUALITYCOUNT_H_

#include <string>
#include <vector>

#include "batch/JobResult.h"

namespace idcard {

// How many of a job's failing rows are quality rows (--quality): a solid
// the translation broke, counted apart from the measures that departed.
int QualityFailures(const JobResult& result);

// The index's line of them: "model quality failed in J jobs (R rows)";
// empty where none did.
std::string QualityLine(const std::vector<JobResult>& results);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_QUALITYCOUNT_H_
