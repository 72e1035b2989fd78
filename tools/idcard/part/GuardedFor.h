#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_GUARDEDFOR_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_GUARDEDFOR_H_

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstddef>
#include <mutex>
#include <string>

#include "part/OcctGuard.h"

namespace idcard {

// Runs work(i) for every i below count, on as many threads as the task
// scheduler allows, each under Open CASCADE's fault guard (a guard holds for
// the thread that sets it). Gives true when every one returned; otherwise
// false, with in fault the failure of the lowest i that failed, whatever
// order they ran in.
template <typename Work>
bool GuardedFor(std::size_t count, const Work& work, std::string& fault) {
  std::mutex lowestLock;
  std::size_t lowest = count;
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count),
                    [&](const tbb::blocked_range<std::size_t>& range) {
                      for (std::size_t i = range.begin(); i != range.end();
                           ++i) {
                        std::string failure;
                        if (RunGuarded([&work, i] { work(i); }, failure))
                          continue;
                        // The rest of the range lies above i: none of it can
                        // be the lowest failure.
                        const std::lock_guard<std::mutex> lock(lowestLock);
                        if (i < lowest) {
                          lowest = i;
                          fault = failure;
                        }
                        return;
                      }
                    });
  return lowest == count;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_GUARDEDFOR_H_
