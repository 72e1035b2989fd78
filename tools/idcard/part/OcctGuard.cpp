#include "part/OcctGuard.h"

#include <signal.h>

#include <OSD.hxx>
#include <mutex>

namespace idcard {

void CatchOcctFaults() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int interrupts[] = {SIGINT, SIGHUP, SIGQUIT};
    struct sigaction kept[3];
    for (int i = 0; i < 3; ++i) sigaction(interrupts[i], nullptr, &kept[i]);
    // Floating-point traps stay off: the library's arithmetic relies on
    // infinities in places, and a trap there would refuse sound files.
    OSD::SetSignal(OSD_SignalMode_Set, Standard_False);
    // A fault of an overrun stack is handled on the thread's alternate
    // stack, where it has one (DeepStack.h).
    for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) {
      struct sigaction handling;
      sigaction(fault, nullptr, &handling);
      handling.sa_flags |= SA_ONSTACK;
      sigaction(fault, &handling, nullptr);
    }
    for (int i = 0; i < 3; ++i) sigaction(interrupts[i], &kept[i], nullptr);
  });
}

std::string DescribeFailure(const Standard_Failure& failure) {
  std::string text = failure.DynamicType()->Name();
  const char* message = failure.GetMessageString();
  if (message != nullptr && *message != '\0')
    text += std::string(": ") + message;
  return text;
}

}  // namespace idcard
