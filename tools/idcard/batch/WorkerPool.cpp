/*
 * Runs the jobs on threads that draw their indexes from one shared counter, and returns when every
 * thread has ended.
 */
#include "batch/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace idcard {

void WorkerPool::RunAll(const std::vector<BatchJob>& jobs, const Run& run,
                        const Finished& finished) const {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  std::mutex reporting;
  auto work = [&] {
    // A stop is seen only between jobs: runs under way on other workers end first, and their
    // results are still reported.
    for (std::size_t i; !stopped && (i = next++) < jobs.size();) {
      JobResult result;
      if (!run(jobs[i], result)) {
        stopped = true;
        return;
      }
      const std::lock_guard<std::mutex> lock(reporting);
      finished(result);
    }
  };
  // 8 workers for 3 jobs start 3 threads; 0 workers start one.
  const std::size_t count = std::min<std::size_t>(
      jobs.size(), static_cast<std::size_t>(std::max(myWorkers, 1)));
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < count; ++w) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace idcard
