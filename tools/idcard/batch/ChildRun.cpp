#include "batch/ChildRun.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <thread>

namespace idcard {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting worker looks at its child: short beside a job.
constexpr std::chrono::milliseconds kPoll(5);

// Between fork and exec only async-signal-safe calls: the batch has threads.
[[noreturn]] void BecomeChild(char* const* argv, const char* stdoutPath,
                              const char* stderrPath, pid_t batch) {
  setpgid(0, 0);
  // A batch that died before this line would leave the job running.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != batch) _exit(127);
  const int out = open(stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(stderrPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int none = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || none < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
      dup2(none, 0) < 0)
    _exit(127);
  execv(argv[0], argv);
  _exit(127);
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

ChildRun ChildRun::Run(const std::vector<std::string>& argv,
                       const std::string& stdoutPath,
                       const std::string& stderrPath, double timeout,
                       const std::atomic<bool>& stop) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ChildRun run;
  const Clock::time_point start = Clock::now();
  const pid_t batch = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    run.error = std::string("cannot start a job: ") + std::strerror(errno);
    return run;
  }
  if (pid == 0)
    BecomeChild(args.data(), stdoutPath.c_str(), stderrPath.c_str(), batch);
  setpgid(pid, pid);  // also here, so that no kill finds the group missing
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
    const bool late = Since(start) > timeout;
    if (late || stop) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      run.end = late ? End::TimedOut : End::Stopped;
      run.seconds = Since(start);
      return run;
    }
    std::this_thread::sleep_for(kPoll);
  }
  run.seconds = Since(start);
  // Whatever the job left running in its group goes with it.
  kill(-pid, SIGKILL);
  if (ended < 0) {
    run.error = std::string("cannot wait for a job: ") + std::strerror(errno);
  } else if (WIFSIGNALED(status)) {
    run.end = End::Signalled;
    run.code = WTERMSIG(status);
  } else {
    run.end = End::Exited;
    run.code = WEXITSTATUS(status);
  }
  return run;
}

std::string ChildRun::Status() const {
  switch (end) {
    case End::Exited:
      return "exit status " + std::to_string(code);
    case End::Signalled:
      return "killed by signal " + std::to_string(code) + " (" +
             strsignal(code) + ")";
    case End::TimedOut:
      return "no result within " + std::to_string(std::lround(seconds)) +
             " s: killed";
    case End::Stopped:
      return "stopped with the batch";
    case End::NotStarted:
      break;
  }
  return error;
}

}  // namespace idcard
