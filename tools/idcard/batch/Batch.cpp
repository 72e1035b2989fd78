#include "batch/Batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "batch/BatchCiResults.h"
#include "batch/BatchIndex.h"
#include "batch/BatchRecord.h"
#include "batch/BatchSummary.h"
#include "batch/JobRunner.h"
#include "batch/Manifest.h"
#include "batch/Progress.h"
#include "batch/ResultsFile.h"
#include "batch/WorkerPool.h"
#include "part/ReportSet.h"
#include "print/Console.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Set by SIGINT, SIGTERM and SIGHUP: the workers kill their jobs, and what
// finished stays in results.jsonl for --resume.
std::atomic<bool> theStop{false};

extern "C" void OnStopSignal(int) { theStop = true; }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &action, nullptr);
}

int Finish(const BatchSummary& summary, const std::string& results) {
  summary.Print(stdout);
  if (!results.empty()) std::printf("results in %s\n", results.c_str());
  if (!StandardOutputWritten())
    return Fail("standard output", "cannot be written");
  return summary.ExitCode();
}

// The jobs of the selection that results do not hold yet, and in kept the
// results of those they hold; false when results hold a row of another
// manifest.
bool StillToRun(const std::vector<BatchJob>& jobs,
                const std::vector<JobResult>& results,
                std::vector<BatchJob>& toRun, std::vector<JobResult>& kept,
                std::string& error) {
  std::map<int, const JobResult*> byRow;
  for (const JobResult& result : results) byRow[result.row] = &result;
  for (const BatchJob& job : jobs) {
    const auto recorded = byRow.find(job.row);
    if (recorded == byRow.end()) {
      toRun.push_back(job);
    } else if (recorded->second->IsOf(job)) {
      kept.push_back(*recorded->second);
    } else {
      return error = "results.jsonl holds row " + std::to_string(job.row) +
                     " of another manifest",
             false;
    }
  }
  return true;
}

// Moves the jobs of kept whose files changed since they ran (an input or a
// part file its digest was recorded of) to toRun, each told: its verdict is
// of other bytes. True when one was moved.
bool RunAgainWhereChanged(const std::vector<BatchJob>& jobs,
                          const std::string& out, std::vector<JobResult>& kept,
                          std::vector<BatchJob>& toRun) {
  std::map<int, const BatchJob*> byRow;
  for (const BatchJob& job : jobs) byRow[job.row] = &job;
  std::vector<JobResult> unchanged;
  for (JobResult& result : kept) {
    const BatchJob& job = *byRow.at(result.row);
    const std::string changed = result.ChangedFile(job);
    if (changed.empty()) {
      unchanged.push_back(std::move(result));
      continue;
    }
    Tell(out, "row " + std::to_string(job.row) + " runs again: " + changed +
                  " changed since it ran");
    toRun.push_back(job);
  }
  const bool moved = unchanged.size() < kept.size();
  kept = std::move(unchanged);
  return moved;
}

std::uintmax_t BytesOf(const BatchJob& job) {
  std::uintmax_t bytes = 0;
  for (const std::string& path : job.paths) {
    std::error_code code;
    const std::uintmax_t size = fs::file_size(path, code);
    bytes += code ? 0 : size;
  }
  return bytes;
}

// The largest inputs first, so that the jobs still running when the others
// are done are short ones and the workers end close together.
void LargestFirst(std::vector<BatchJob>& jobs) {
  std::vector<std::pair<std::uintmax_t, BatchJob>> sized;
  for (BatchJob& job : jobs) sized.emplace_back(BytesOf(job), std::move(job));
  std::stable_sort(
      sized.begin(), sized.end(),
      [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < jobs.size(); ++i)
    jobs[i] = std::move(sized[i].second);
}

// What every job runs with.
JobRunner::Settings SettingsOf(const BatchOptions& options,
                               const std::string& tool,
                               const fs::path& jobsFolder) {
  JobRunner::Settings settings;
  settings.tool = tool;
  settings.jobsFolder = jobsFolder.string();
  settings.job = options.job;
  settings.junit = options.junit.has_value();
  settings.csv = options.csv.has_value();
  return settings;
}

int WorkersOf(const BatchOptions& options) {
  return options.jobs > 0 ? options.jobs
                          : static_cast<int>(std::max(
                                1U, std::thread::hardware_concurrency()));
}

// The rows of results that did not end in an error or a time-out.
std::vector<JobResult> WithoutErrors(const std::vector<JobResult>& results) {
  std::vector<JobResult> kept;
  std::copy_if(results.begin(), results.end(), std::back_inserter(kept),
               [](const JobResult& r) { return r.verdict != "error"; });
  return kept;
}

// What an earlier run left in the output folder, when this one goes on from
// it: its results (those in error left out with --retry-errors), and in
// record its date and resumes. Refuses, with the exit status, a folder that
// holds results without --resume, one without the record of what it ran
// with, and a resume with other options: before any job runs, nothing
// changed.
std::optional<int> ReadEarlier(const BatchOptions& options, BatchRecord& record,
                               std::vector<JobResult>& earlier) {
  const fs::path out(options.out);
  const fs::path results = out / "results.jsonl";
  const fs::path recorded = out / "batch.json";
  std::error_code code;
  const bool hasResults = fs::exists(results, code);
  const bool hasRecord = fs::exists(recorded, code);
  if (!hasResults && !hasRecord) return std::nullopt;
  if (!options.resume) {
    return Fail(hasResults ? results.string() : recorded.string(),
                hasResults ? "holds results already (--resume goes on)"
                           : "holds a batch already (--resume goes on)");
  }
  // A folder of a batch from before the record: the options its results
  // were judged with are not known, so none can be said to be the same.
  if (!hasRecord) {
    return Fail(options.out,
                "holds no batch.json, the record of the options its results "
                "were judged with; run the batch again in a new folder");
  }
  BatchRecord ran;
  std::string error;
  if (!BatchRecord::Read(recorded.string(), ran, error))
    return Fail(recorded.string(), error);
  const std::string difference =
      record.Difference(ran, "resumed", "the batch ran", true);
  if (!difference.empty()) {
    return Fail(options.out,
                difference +
                    "; run it without --resume in a new folder, or with the "
                    "same options");
  }
  if (hasResults && !ResultsFile::ReadAll(results.string(), earlier, error))
    return Fail(options.out, error);
  if (options.retryErrors) earlier = WithoutErrors(earlier);
  ran.resumed.push_back(record.stamp.date);
  record = ran;
  return std::nullopt;
}

// "shard 1/3", or "the whole manifest" for a batch run unsharded.
std::string ShardName(const BatchRecord& record) {
  return record.shards > 1 ? "shard " + record.ShardText()
                           : "the whole manifest";
}

// Why record's shard cannot join those taken so far (the folder of each,
// by shard; first's record the first taken): a shard of another count, or
// one taken already. Empty when it joins.
std::string ShardClash(const BatchRecord& record, const BatchRecord& first,
                       const std::map<int, std::string>& taken,
                       const std::string& firstFolder) {
  if (record.shards != first.shards) {
    return "holds " + ShardName(record) + " where " + firstFolder + " holds " +
           ShardName(first) + "; merge only the shards of one batch";
  }
  const auto twice = taken.find(record.shard);
  if (twice == taken.end()) return "";
  return "holds " + ShardName(record) + ", as " + twice->second +
         " does; merge each shard of the batch once";
}

// The first shard of shards that no folder holds, "shard 1/3"; empty when
// every one is taken: a merge short of a shard is no batch's results.
std::string MissingShard(const std::map<int, std::string>& taken, int shards) {
  for (int shard = 0; shard < shards; ++shard) {
    if (taken.count(shard) == 0)
      return "shard " + std::to_string(shard) + "/" + std::to_string(shards);
  }
  return "";
}

// The records of the merged folders, which must be of one batch: the same
// tool, manifest and options, whatever their dates, and each of its shards
// once. The first one's, with every folder named; or the exit status of a
// refusal.
std::optional<int> MergedRecord(const std::vector<std::string>& folders,
                                BatchRecord& merged) {
  BatchRecord first;
  std::map<int, std::string> taken;  // the folder of each shard
  for (const std::string& folder : folders) {
    BatchRecord record;
    std::string error;
    const fs::path path = fs::path(folder) / "batch.json";
    std::error_code code;
    if (!fs::exists(path, code)) {
      return Fail(folder,
                  "holds no batch.json, the record of the options its "
                  "results were judged with");
    }
    if (!BatchRecord::Read(path.string(), record, error))
      return Fail(path.string(), error);
    if (taken.empty()) {
      first = record;
      merged = record;
      merged.stamp.date = RunStamp::Now().date;
      merged.resumed.clear();
      merged.merged.clear();
      merged.shard = 0;
      merged.shards = 1;
    }
    const std::string difference =
        record.Difference(merged, "ran", folders.front() + " ran", false);
    if (!difference.empty())
      return Fail(folder, difference + "; merge only the shards of one batch");
    const std::string clash = ShardClash(record, first, taken, folders.front());
    if (!clash.empty()) return Fail(folder, clash);
    taken[record.shard] = folder;
    merged.merged.push_back({folder, record.stamp.date, record.ShardText()});
  }
  const std::string missing = MissingShard(taken, first.shards);
  if (!missing.empty()) {
    return Fail(missing,
                "in no folder merged; merge each shard of the batch once");
  }
  return std::nullopt;
}

}  // namespace

int MergeBatches(const BatchOptions& options) {
  BatchRecord record;
  if (const std::optional<int> refused = MergedRecord(options.merged, record))
    return *refused;
  std::vector<JobResult> results;
  std::string error;
  for (const std::string& folder : options.merged) {
    if (!ResultsFile::ReadAll((fs::path(folder) / "results.jsonl").string(),
                              results, error))
      return Fail(folder, error);
  }
  const BatchSummary summary(results);
  if (options.out.empty()) return Finish(summary, "");
  const fs::path path = fs::path(options.out) / "results.jsonl";
  std::error_code code;
  fs::create_directories(options.out, code);
  if (code) return Fail(options.out, code.message());
  if (fs::exists(path, code))
    return Fail(path.string(), "holds results already");
  if (!WriteWholeFile(fs::path(options.out) / "batch.json", record.Text(),
                      error))
    return Fail(options.out, error);
  ResultsFile merged;
  if (!merged.Open(path.string(), error)) return Fail(options.out, error);
  for (const JobResult& result : summary.Results()) {
    if (!merged.Append(result, error)) return Fail(options.out, error);
  }
  return Finish(summary, path.string());
}

int RunBatch(const BatchOptions& options, const std::string& tool) {
  Manifest manifest;
  std::string error;
  if (!Manifest::Read(options.manifest, manifest, error))
    return Fail(options.manifest, error);
  manifest = manifest.Shard(options.shard, options.shards);
  BatchRecord record;
  if (!BatchRecord::ForRun(options, record, error))
    return Fail(options.manifest, error);
  std::vector<JobResult> earlier;
  if (const std::optional<int> refused = ReadEarlier(options, record, earlier))
    return *refused;
  std::vector<BatchJob> toRun;
  std::vector<JobResult> results;
  const fs::path path = fs::path(options.out) / "results.jsonl";
  if (!StillToRun(manifest.jobs, earlier, toRun, results, error))
    return Fail(path.string(), error);
  const bool changed =
      RunAgainWhereChanged(manifest.jobs, options.out, results, toRun);
  const fs::path jobsFolder = fs::path(options.out) / "jobs";
  std::error_code code;
  fs::create_directories(jobsFolder, code);
  if (code) return Fail(options.out, code.message());
  // The record before any job runs, so that a batch stopped at any moment
  // says what its results were judged with; the rows to run again (in
  // error, or of changed files) left out whole, so that results.jsonl ends
  // with one line per row.
  if (!WriteWholeFile(fs::path(options.out) / "batch.json", record.Text(),
                      error) ||
      ((options.retryErrors || changed) &&
       !ResultsFile::Rewrite(path.string(), results, error)))
    return Fail(options.out, error);
  LargestFirst(toRun);
  ResultsFile file;
  if (!file.Open(path.string(), error)) return Fail(options.out, error);

  CatchStopSignals();
  const JobRunner runner(SettingsOf(options, tool, jobsFolder), theStop);
  Progress progress(static_cast<int>(toRun.size()), isatty(STDERR_FILENO) != 0);
  std::string writeError;
  WorkerPool(WorkersOf(options))
      .RunAll(
          toRun,
          [&](const BatchJob& job, JobResult& result) {
            bool stopped = false;
            result = runner.Run(job, stopped);
            return !stopped && !theStop;
          },
          [&](const JobResult& result) {
            if (!writeError.empty()) return;
            if (!file.Append(result, writeError)) theStop = true;
            results.push_back(result);
            progress.Finished(result);
          });
  progress.End();
  if (!writeError.empty()) return Fail(options.out, writeError);
  if (theStop) {
    return Fail(path.string(), "stopped with " +
                                   std::to_string(results.size()) + " of " +
                                   std::to_string(manifest.jobs.size()) +
                                   " jobs recorded; --resume goes on");
  }
  const BatchSummary summary(results);
  if (options.job.html) {
    const std::string page = BatchIndexPage(summary, record, [&](int row) {
      return fs::is_regular_file(jobsFolder / (std::to_string(row) + ".html"),
                                 code);
    });
    if (!WriteWholeFile(fs::path(options.out) / "index.html", page, error))
      return Fail(options.out, error);
  }
  if (const int status =
          WriteBatchCiResults(options, summary.Results(), jobsFolder))
    return status;
  return Finish(summary, path.string());
}

}  // namespace idcard
