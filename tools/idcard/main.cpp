// idcard: the ID card of a STEP part, and the checks that show a part
// survived a translation.
//
//   idcard [PART.step] [--out DIR] [--list] [--html FILE] [--threads N]
//   idcard check PART.step [options]
//   idcard compare BEFORE.step AFTER.step [options]
//   idcard batch MANIFEST --out DIR [options] [-- JOB OPTIONS...]
//   idcard batch --merge DIR... [--out DIR]
//   idcard stamp IN.step OUT.step [--check] [--replace]
//   idcard policy [--policy FILE] [--tol KIND=VALUE] [--warn KIND=VALUE]
//
// The command line is read into typed options (run/options/CommandLine.h), and
// each command is a file of run/. Every form exits with 2 on an error, with a
// one-line message naming the file and the cause.

#include <tbb/global_control.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "measure/AllocatorArenas.h"
#include "print/Console.h"
#include "run/BatchCommand.h"
#include "run/CardCommand.h"
#include "run/CheckCommand.h"
#include "run/CompareCommand.h"
#include "run/PolicyCommand.h"
#include "run/StampCommand.h"
#include "run/options/CommandLine.h"
#include "run/options/ToolOptions.h"

namespace idcard {
namespace {

// What an error outside the commands' own handling is about.
std::string SubjectOf(const ToolOptions& options) {
  switch (options.command) {
    case Command::Card:
      return options.card.file;
    case Command::Check:
    case Command::Compare:
      return options.verdict.files.front();
    case Command::Stamp:
      return options.stamp.files.front();
    case Command::Batch:
      break;
    case Command::Policy:
      return options.verdict.policy.file;
  }
  return "batch";
}

// The threads a measuring command asks for.
const std::optional<int>& ThreadsOf(const ToolOptions& options) {
  switch (options.command) {
    case Command::Card:
      return options.card.read.threads;
    case Command::Stamp:
      return options.stamp.read.threads;
    case Command::Check:
    case Command::Compare:
    case Command::Batch:
    case Command::Policy:
      break;
  }
  return options.verdict.read.threads;
}

// The threads a measuring command may use, for the whole run; a batch's
// jobs measure in processes of their own.
std::unique_ptr<tbb::global_control> LimitThreads(
    const std::optional<int>& threads) {
  if (!threads) return nullptr;
  return std::make_unique<tbb::global_control>(
      tbb::global_control::max_allowed_parallelism,
      static_cast<std::size_t>(*threads));
}

int Run(const ToolOptions& options, const char* argv0) {
  switch (options.command) {
    case Command::Card:
      return RunCardCommand(options.card);
    case Command::Check:
      return RunCheckCommand(options.verdict);
    case Command::Compare:
      return RunCompareCommand(options.verdict);
    case Command::Batch:
      return RunBatchCommand(options.batch, argv0);
    case Command::Stamp:
      return RunStampCommand(options.stamp);
    case Command::Policy:
      return RunPolicyCommand(options.verdict.policy);
  }
  return 2;
}

}  // namespace

int Main(int argc, char** argv) {
  ToolOptions options;
  if (const std::optional<int> done = ReadCommandLine(argc, argv, options))
    return *done;
  std::unique_ptr<tbb::global_control> threads;
  if (options.command != Command::Batch && options.command != Command::Policy) {
    ShareAllocatorArenas();
    threads = LimitThreads(ThreadsOf(options));
  }
  try {
    return Run(options, argv[0]);
  } catch (const std::exception& caught) {
    // A file system or memory failure outside the reader: still one line.
    return Fail(SubjectOf(options), caught.what());
  }
}

}  // namespace idcard

int main(int argc, char** argv) { return idcard::Main(argc, argv); }
