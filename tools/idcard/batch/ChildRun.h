#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_CHILDRUN_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_CHILDRUN_H_

#include <atomic>
#include <string>
#include <vector>

namespace idcard {

// One program run in a process group of its own, its standard output and
// standard error into files, ended with its whole group when it outlives
// its time or the batch is stopped. A child dies with the batch.
struct ChildRun {
  enum class End { Exited, Signalled, TimedOut, Stopped, NotStarted };
  End end = End::NotStarted;
  int code = 0;  // the exit status, or the signal
  double seconds = 0.0;
  std::string error;  // why it did not start

  // Runs argv (argv[0] a path) and waits for it, at most timeout seconds.
  static ChildRun Run(const std::vector<std::string>& argv,
                      const std::string& stdoutPath,
                      const std::string& stderrPath, double timeout,
                      const std::atomic<bool>& stop);

  // "exit status 2", "killed by signal 11 (Segmentation fault)", ...
  std::string Status() const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_CHILDRUN_H_
