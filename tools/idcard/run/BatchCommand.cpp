#include "run/BatchCommand.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "batch/Batch.h"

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
  return options.Merge() ? MergeBatches(options)
                         : RunBatch(options, ThisTool(argv0));
}
