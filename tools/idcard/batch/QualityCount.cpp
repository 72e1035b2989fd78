/*
 * Counts the failing rows of job results that concern model quality and words the total for a
 * whole batch. QualityLine adds up what QualityFailures finds in each job, and that judges a row
 * by its last word alone.
 */
#include "batch/QualityCount.h"

#include "judge/rows/Property.h"

namespace idcard {

namespace {

// A failing row as the job result names it, "element property", is about
// a quality property.
bool IsQualityRow(const std::string& failed) {
  // The property follows the last space, so an element that holds spaces itself does no harm.
  const std::size_t space = failed.rfind(' ');
  const std::string name =
      space == std::string::npos ? failed : failed.substr(space + 1);
  // The range holds only while the quality properties stay adjacent in Property, from Solid to
  // Intersection.
  for (int p = static_cast<int>(Property::Solid);
       p <= static_cast<int>(Property::Intersection); ++p) {
    if (name == PropertyName(static_cast<Property>(p))) return true;
  }
  return false;
}

}  // namespace

int QualityFailures(const JobResult& result) {
  int count = 0;
  for (const std::string& failed : result.failed)
    count += IsQualityRow(failed) ? 1 : 0;
  return count;
}

std::string QualityLine(const std::vector<JobResult>& results) {
  int jobs = 0, rows = 0;
  for (const JobResult& result : results) {
    const int failed = QualityFailures(result);
    jobs += failed > 0 ? 1 : 0;
    rows += failed;
  }
  // Jobs with 3 and 0 such rows give "model quality failed in 1 job (3 rows)".
  if (jobs == 0) return "";
  return "model quality failed in " + std::to_string(jobs) +
         (jobs == 1 ? " job (" : " jobs (") + std::to_string(rows) +
         (rows == 1 ? " row)" : " rows)");
}

}  // namespace idcard
