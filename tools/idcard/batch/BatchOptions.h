#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/JobOptions.h"

namespace idcard {

// What idcard batch is asked to do (the tool's command line reads it):
//   idcard batch MANIFEST --out DIR [--jobs N] [--resume [--retry-errors]]
//                [--shard I/N] [--junit FILE] [--csv FILE]
//                [--timeout S and the other options JobOptions holds]
//                [-- JOB OPTIONS...]
//   idcard batch --merge DIR... [--out DIR]
// The defaults here are the ones the help states.
struct BatchOptions {
  std::string manifest;
  std::vector<std::string> merged;  // the folders of --merge
  std::string out;
  int jobs = 0;  // 0: the machine's cores
  bool resume = false;
  bool retryErrors = false;  // a resume runs the rows in error again
  int shard = 0;
  int shards = 1;
  JobOptions job;  // with html, the batch's index page too
  // Every job's rows for a CI server, a JUnit suite per job, and as CSV.
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> csv;

  bool Merge() const { return !merged.empty(); }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHOPTIONS_H_
