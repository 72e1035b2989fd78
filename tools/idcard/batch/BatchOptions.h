#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What idcard batch is asked to do (the tool's command line reads it):
//   idcard batch MANIFEST --out DIR [--jobs N] [--timeout S]
//                [--resume [--retry-errors]] [--shard I/N]
//                [--require-properties] [--threads N]
//                [--shape] [--html] [--junit FILE] [--csv FILE]
//                [-- JOB OPTIONS...]
//   idcard batch --merge DIR... [--out DIR]
// The defaults here are the ones the help states.
struct BatchOptions {
  std::string manifest;
  std::vector<std::string> merged;  // the folders of --merge
  std::string out;
  int jobs = 0;  // 0: the machine's cores
  double timeout = 600.0;
  bool resume = false;
  bool retryErrors = false;  // a resume runs the rows in error again
  int shard = 0;
  int shards = 1;
  bool requireProperties = false;
  bool shape = false;  // each compare measures the shape too
  bool html = false;   // each job's visual report, and the batch's index
  int threads = 1;     // each job's
  // Every job's rows for a CI server, a JUnit suite per job, and as CSV.
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> csv;
  std::vector<std::string> jobOptions;  // after --, to every job

  bool Merge() const { return !merged.empty(); }
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_
