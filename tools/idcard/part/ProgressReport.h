#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PROGRESSREPORT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PROGRESSREPORT_H_

#include <functional>

namespace idcard {

// Reports the progress of a long step: a phase name, the work done and the
// work to do (0 when not known).
using ProgressReport =
    std::function<void(const char* phase, long done, long total)>;

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PROGRESSREPORT_H_
