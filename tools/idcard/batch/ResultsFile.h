#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RESULTSFILE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RESULTSFILE_H_

#include <cstdio>
#include <string>
#include <vector>

#include "batch/JobResult.h"

namespace idcard {

// DIR/results.jsonl: one line per finished job, each written whole and
// flushed to the disk as the job ends, so that a batch stopped at any moment
// keeps every job it finished.
class ResultsFile {
 public:
  ResultsFile() = default;
  ResultsFile(const ResultsFile&) = delete;
  ResultsFile& operator=(const ResultsFile&) = delete;
  ~ResultsFile();

  // Opens path for appending. A line that a stopped batch left unfinished
  // is cut off first.
  bool Open(const std::string& path, std::string& error);

  bool Append(const JobResult& result, std::string& error);

  // Replaces path with these results, whole or not at all; false with the
  // cause when it cannot.
  static bool Rewrite(const std::string& path,
                      const std::vector<JobResult>& results,
                      std::string& error);

  // Every whole line of path, in the order written; false with the cause
  // when it cannot be read or holds a line that is not a result.
  static bool ReadAll(const std::string& path, std::vector<JobResult>& results,
                      std::string& error);

 private:
  std::FILE* myFile = nullptr;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RESULTSFILE_H_
