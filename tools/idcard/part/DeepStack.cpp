#include "part/DeepStack.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace idcard {

namespace {

// Reserved, not committed: a sound read touches a small part of it. Six
// times the main thread's usual 8 MB, and under the 64 MB past which the
// address sanitizer cannot follow a long jump off the stack.
constexpr std::size_t kStackBytes = std::size_t{48} << 20;
constexpr std::size_t kSignalStackBytes = 256 * 1024;

// What the waiting caller and the thread share; the thread keeps it alive
// when the caller has stopped waiting.
struct Run {
  std::function<void()> work;
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::exception_ptr thrown;  // rethrown to the caller
};

// The handlers of the fault guard run here when the thread's stack is spent.
class SignalStack {
 public:
  SignalStack() : myBytes(kSignalStackBytes) {
    stack_t stack = {};
    stack.ss_sp = myBytes.data();
    stack.ss_size = myBytes.size();
    sigaltstack(&stack, nullptr);
  }
  ~SignalStack() {
    stack_t none = {};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
  }
  SignalStack(const SignalStack&) = delete;
  SignalStack& operator=(const SignalStack&) = delete;

 private:
  std::vector<char> myBytes;
};

void* RunThread(void* argument) {
  const std::shared_ptr<Run> run(*static_cast<std::shared_ptr<Run>*>(argument));
  delete static_cast<std::shared_ptr<Run>*>(argument);
  {
    const SignalStack signalStack;
    try {
      run->work();
    } catch (...) {
      run->thrown = std::current_exception();
    }
  }
  const std::lock_guard<std::mutex> locked(run->lock);
  run->done = true;
  run->ended.notify_all();
  return nullptr;
}

}  // namespace

bool RunOnDeepStack(const std::function<void()>& work, double seconds) {
  auto run = std::make_shared<Run>();
  run->work = work;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  auto* handed = new std::shared_ptr<Run>(run);
  const int made = pthread_create(&thread, &attributes, RunThread, handed);
  pthread_attr_destroy(&attributes);
  if (made != 0) {
    delete handed;
    throw std::system_error(made, std::generic_category(),
                            "cannot start the reading thread");
  }
  std::unique_lock<std::mutex> locked(run->lock);
  if (!run->ended.wait_for(locked, std::chrono::duration<double>(seconds),
                           [&run] { return run->done; }))
    return false;
  if (run->thrown) std::rethrow_exception(run->thrown);
  return true;
}

}  // namespace idcard
