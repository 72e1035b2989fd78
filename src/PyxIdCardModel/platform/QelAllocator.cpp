/*
 * Hands out heap memory from malloc, counts it, and can make one chosen request fail. QelAllocate
 * only turns the null of QelTryAllocate into an exception, so both share the same counters and
 * countdown.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/platform/QelAllocator.h>

#include <cstdlib>

namespace {

unsigned long long g_allocations = 0;
long long g_outstanding = 0;
long g_failCountdown = 0;  // 0: disarmed

// Counts the allocation and says whether the armed failure falls on it.
bool NextAllocationFails() {
  ++g_allocations;
  if (g_failCountdown == 0) return false;
  // After FailAt(3) two requests bring the countdown to 2 and 1 and pass; the third brings it to 0
  // and fails, which also disarms it.
  return --g_failCountdown == 0;
}

}  // namespace

void QelMemoryWatch::FailAt(long n) { g_failCountdown = n > 0 ? n : 0; }

void QelMemoryWatch::Disarm() { g_failCountdown = 0; }

bool QelMemoryWatch::Armed() { return g_failCountdown != 0; }

unsigned long long QelMemoryWatch::Allocations() { return g_allocations; }

long long QelMemoryWatch::Outstanding() { return g_outstanding; }

void* QelTryAllocate(std::size_t bytes) noexcept {
  if (NextAllocationFails()) return nullptr;
  // malloc may give null for 0 bytes, which would look like a failure.
  void* memory = std::malloc(bytes != 0 ? bytes : 1);
  if (memory != nullptr) ++g_outstanding;
  return memory;
}

void* QelAllocate(std::size_t bytes) {
  void* memory = QelTryAllocate(bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void QelDeallocate(void* memory) noexcept {
  if (memory == nullptr) return;
  --g_outstanding;
  std::free(memory);
}
