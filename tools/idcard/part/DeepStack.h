#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_DEEPSTACK_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_DEEPSTACK_H_

#include <functional>

namespace idcard {

// Open CASCADE's reader recurses as deep as a file's references go, and a
// signal handler on an overrun stack cannot run: work runs on a thread of
// its own with a large stack and an alternate signal stack, so that an
// overrun reaches the fault guard (OcctGuard.h) that work sets up, as any
// access violation does.

// Runs work on such a thread and waits for it at most seconds. Gives true
// when work ended in time; false when it did not: the thread then goes on,
// and the caller must end the process without touching what work uses.
bool RunOnDeepStack(const std::function<void()>& work, double seconds);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_DEEPSTACK_H_
