#include "run/BatchCommand.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "batch/Batch.h"
#include "print/Console.h"
#include "run/options/PolicyOptions.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The tool's own executable, which every job runs.
std::string ThisTool(const char* argv0) {
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  return code ? fs::absolute(argv0).string() : self.string();
}

}  // namespace

int RunBatchCommand(const BatchOptions& options, const char* argv0) {
  if (options.Merge()) return MergeBatches(options);
  // A policy file that is no policy stops the batch before any job runs.
  PolicyOptions policy;
  policy.file = options.job.policy;
  Policy chosen;
  std::string error;
  if (!policy.Chosen(chosen, error)) return Fail(policy.file, error);
  return RunBatch(options, ThisTool(argv0));
}

}  // namespace idcard
