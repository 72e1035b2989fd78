#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRESULT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRESULT_H_

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/RecordedFile.h"
#include "judge/rows/Verdict.h"
#include "part/FileDigest.h"

namespace idcard {

// What one finished job gave: one line of results.jsonl.
struct JobResult {
  int row = 0;
  Command command = Command::Check;
  std::vector<std::string> inputs;  // as the manifest writes them
  // Each input's size and SHA-256 as the job was given it; none for a file
  // that was not there or could not be read.
  std::vector<std::optional<FileDigest>> digests;
  // The part files the job read its inputs' assemblies with, as its report's
  // audit gives them.
  std::vector<RecordedFile> partFiles;
  // The job's verdict as its report names it (judge/rows/Verdict.h), or error;
  // and the reason the report gives.
  std::string verdict;
  std::string reason;
  std::vector<std::string> failed;  // "element property" of each failing row
  std::vector<std::string> warned;  // and of each row that warned
  int rows = 0;                     // how many rows the job judged
  int notRead = 0;  // of those, how many were not read (not in failed)
  double seconds = 0.0;
  std::string error;  // the error line; empty unless the verdict is error

  // The same job: its row and its inputs.
  bool IsOf(const BatchJob& job) const;

  // The first file of job whose digest this result recorded and whose
  // bytes are not those now (or that is gone): an input, as the manifest
  // writes it, or a part file; empty when every one is as it was.
  std::string ChangedFile(const BatchJob& job) const;

  // The inputs, separated by spaces.
  std::string InputsText() const;

  // The verdict, mapped through the one type; none for an error.
  std::optional<Verdict> Decided() const;

  // Why the job did not pass: its error line, or its failing rows, or the
  // rule that failed it; or what warned.
  std::string Reason() const;

  // One line of JSON, with no line end.
  std::string Line() const;

  // A line that Line wrote; false when it is not one.
  static bool FromLine(const std::string& line, JobResult& result);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBRESULT_H_
