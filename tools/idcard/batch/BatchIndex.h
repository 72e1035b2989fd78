#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHINDEX_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHINDEX_H_

#include <functional>
#include <string>

#include "batch/BatchRecord.h"
#include "batch/BatchSummary.h"

namespace idcard {

// The page that lists every job of a batch, those that did not pass first
// (errors, failures, then jobs with nothing to check), each with its
// inputs and their SHA-256, verdict, why and time, and a link to its own
// visual report, jobs/ROW.html, where hasReport(row) says it has one; above
// them what the record says the batch ran with. A page of plain HTML: it
// loads nothing.
std::string BatchIndexPage(const BatchSummary& summary,
                           const BatchRecord& record,
                           const std::function<bool(int row)>& hasReport);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHINDEX_H_
