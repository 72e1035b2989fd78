#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAGTABLE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAGTABLE_H_

#include <vector>

#include "run/options/Flag.h"

namespace idcard {

// Every option of every command, each defined once, in the order each
// command's help lists them: the tool's own ID card form first, then what
// a command reads, judges and writes. The --help and --version that every
// command takes are CLI11's own.
const std::vector<Flag>& FlagTable();

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_FLAGTABLE_H_
