/*
 * Turns the options of the chosen command into one optional folder and a list of optional files,
 * then checks the folder first and the files in their listed order. The folder is handed to each
 * file's check as well, so that a file can be judged together with the folder the command makes.
 */
#include "run/OutputFolders.h"

#include <filesystem>
#include <string>
#include <vector>

#include "part/OutputFolder.h"
#include "print/Console.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// What a command writes: a folder of reports, where it makes one, and its
// files.
struct Outputs {
  std::optional<fs::path> folder;
  std::vector<std::optional<fs::path>> files;
};

Outputs OutputsOf(const ToolOptions& options) {
  const VerdictOptions& verdict = options.verdict;
  const BatchOptions& batch = options.batch;
  const StampOptions& stamp = options.stamp;
  switch (options.command) {
    case Command::Card:
      return {options.card.out, {options.card.html}};
    case Command::Check:
    case Command::Compare:
      return {std::nullopt, {verdict.html, verdict.junit, verdict.csv}};
    case Command::Batch:
      // An empty batch.out becomes no folder at all: an optional holding an empty path would count
      // as set and be checked.
      return {
          batch.out.empty() ? std::nullopt : std::optional<fs::path>(batch.out),
          {batch.junit, batch.csv}};
    case Command::Stamp:
      // The last of stamp's files is the copy it writes, so the list must not be empty here.
      return {std::nullopt,
              {fs::path(stamp.files.back()), stamp.junit, stamp.csv}};
    case Command::Policy:
      return {};
  }
  return {};
}

}  // namespace

std::optional<int> RefusedOutputs(const ToolOptions& options) {
  const Outputs outputs = OutputsOf(options);
  if (outputs.folder) {
    const std::string cause = UnmakeableFolder(*outputs.folder);
    if (!cause.empty()) return Fail(outputs.folder->string(), cause);
  }
  for (const std::optional<fs::path>& file : outputs.files) {
    if (!file) continue;
    const std::string cause = MissingFolderOf(*file, outputs.folder);
    if (!cause.empty()) return Fail(file->string(), cause);
  }
  return std::nullopt;
}

}  // namespace idcard
