#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_GUARDEDFOR_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_GUARDEDFOR_H_

#include <cstddef>
#include <string>

#include "OcctGuard.h"

// Runs work(i) for every i below count, each under Open CASCADE's fault
// guard. Gives true when every one returned; otherwise false, with in fault
// the failure of the lowest i that failed.
template <typename Work>
bool GuardedFor(std::size_t count, const Work& work, std::string& fault) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!RunGuarded([&work, i] { work(i); }, fault)) return false;
  }
  return true;
}

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_GUARDEDFOR_H_
