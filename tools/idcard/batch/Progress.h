#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_PROGRESS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_PROGRESS_H_

#include <chrono>
#include <cstdio>
#include <string>

#include "batch/JobResult.h"

namespace idcard {

// How far a batch is, on standard error: on a terminal one line rewritten
// as each job ends (done of total, failures so far, rate, time left);
// otherwise one line per finished job, which a log keeps.
class Progress {
 public:
  Progress(int total, bool terminal, std::FILE* out = stderr);

  void Finished(const JobResult& result);

  // Clears the rewritten line, so that the summary starts on a clean one.
  void End();

 private:
  std::string Bar() const;

  int myTotal;
  bool myTerminal;
  std::FILE* myOut;
  int myDone = 0;
  int myFailures = 0;  // failed or in error
  std::chrono::steady_clock::time_point myStart;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_PROGRESS_H_
