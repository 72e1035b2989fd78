/*
 * Reduces a batch's results to one per row and reports on them. The constructor settles which
 * result counts for a row; the counts, the printed lists and the exit status then read that same
 * list and change nothing. Verdicts are matched by their text where one kind is counted, and
 * through JobResult::Decided where passing or the exit status matters.
 */
#include "batch/BatchSummary.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "print/Console.h"

namespace idcard {

namespace {

constexpr std::size_t kSlowest = 5;
constexpr std::size_t kListed = 20;  // jobs that did not pass, at most

std::string Inputs(const JobResult& result) {
  return Shown(result.InputsText());
}

}  // namespace

BatchSummary::BatchSummary(const std::vector<JobResult>& results) {
  // Assigning by row lets a later result replace an earlier one, so callers must pass them oldest
  // first; the map's order then sorts the rows.
  std::map<int, JobResult> byRow;
  for (const JobResult& result : results) byRow[result.row] = result;
  for (const auto& row : byRow) myResults.push_back(row.second);
}

int BatchSummary::Count(const char* verdict) const {
  return static_cast<int>(
      std::count_if(myResults.begin(), myResults.end(),
                    [&](const JobResult& r) { return r.verdict == verdict; }));
}

std::string BatchSummary::CountsLine() const {
  // A pass with warnings is a pass, its count told beside.
  const int warned = Count("pass with warnings");
  const int passed = static_cast<int>(
      std::count_if(myResults.begin(), myResults.end(), [](const JobResult& r) {
        const std::optional<Verdict> verdict = r.Decided();
        return verdict && verdict->Passed();
      }));
  return std::to_string(myResults.size()) + " jobs: passed " +
         std::to_string(passed) +
         (warned > 0 ? " (" + std::to_string(warned) + " with warnings)" : "") +
         ", failed " + std::to_string(Count("fail")) + ", unchecked " +
         std::to_string(Count("unchecked")) + ", errors " +
         std::to_string(Count("error"));
}

void BatchSummary::Print(std::FILE* out) const {
  std::fprintf(out, "%s\n", CountsLine().c_str());
  std::size_t listed = 0;
  for (const JobResult& r : myResults) {
    if (r.verdict != "fail" && r.verdict != "error") continue;
    // Twenty jobs are listed; the twenty-first prints the line about more and ends the loop.
    if (listed++ == kListed) {
      std::fprintf(out, "  … and more in results.jsonl\n");
      break;
    }
    std::fprintf(out, "  %s row %d %s: %s\n", r.verdict.c_str(), r.row,
                 Inputs(r).c_str(), Shown(r.Reason()).c_str());
  }
  std::vector<JobResult> slowest;
  // Works on a copy, so that sorting by time leaves myResults in row order. Results with no time
  // recorded are left out.
  std::copy_if(myResults.begin(), myResults.end(), std::back_inserter(slowest),
               [](const JobResult& r) { return r.seconds > 0.0; });
  std::sort(slowest.begin(), slowest.end(),
            [](const JobResult& a, const JobResult& b) {
              return a.seconds > b.seconds;
            });
  slowest.resize(std::min(slowest.size(), kSlowest));
  if (!slowest.empty()) std::fprintf(out, "slowest:\n");
  for (const JobResult& r : slowest)
    std::fprintf(out, "  %8.2f s  row %d %s\n", r.seconds, r.row,
                 Inputs(r).c_str());
}

// A result that names no verdict gives 2 at once, whatever the others hold; a batch with no
// results gives 0.
int BatchSummary::ExitCode() const {
  int status = 0;
  for (const JobResult& r : myResults) {
    const std::optional<Verdict> verdict = r.Decided();
    if (!verdict) return 2;
    status = std::max(status, verdict->ExitStatus());
  }
  return status;
}

}  // namespace idcard
