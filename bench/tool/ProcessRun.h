/*
 * Starts a program as a child process, waits for it and records its wall time, peak memory and
 * exit code, with a median to condense repeated runs. Spawn fills a ProcessRun that the caller
 * owns, and its return value tells whether the child ended with 0.
 */
#ifndef PYXIDCARDMODEL_BENCH_TOOL_PROCESSRUN_H_
#define PYXIDCARDMODEL_BENCH_TOOL_PROCESSRUN_H_

// Whole processes timed, for the tool's benchmarks.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ProcessRun {
  double seconds = 0.0;
  double mebibytes = 0.0;  // the peak resident set
  int exitCode = -1;       // -1 when it did not exit
};

// Runs argv with its output to outputTo (the null device by default);
// false when it did not end with 0.
inline bool Spawn(const std::vector<std::string>& argv, ProcessRun& run,
                  const std::string& outputTo = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn needs a null-terminated array. The pointers borrow argv's strings, and args[0]
  // must be a path, since PATH is not searched.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputTo.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  struct rusage usage {};
  // wait4 reports this child's own usage, not a total over all children.
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  run.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  // Linux gives ru_maxrss in kibibytes: 2048 becomes 2.0.
  run.mebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run.exitCode == 0;
}

// Sorts its own copy; values must not be empty. {3, 1, 2} gives 2, {1, 2, 3, 4} gives 2.5.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

#endif  // PYXIDCARDMODEL_BENCH_TOOL_PROCESSRUN_H_
