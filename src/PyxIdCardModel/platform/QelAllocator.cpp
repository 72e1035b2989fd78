#include <PyxIdCardModel/platform/QelAllocationFailure.h>
#include <PyxIdCardModel/platform/QelAllocator.h>

#include <cstdlib>

namespace {

unsigned long long g_allocations = 0;
long g_failCountdown = 0;  // 0: disarmed

// Counts the allocation and says whether the armed failure falls on it.
bool NextAllocationFails() {
  ++g_allocations;
  if (g_failCountdown == 0) return false;
  return --g_failCountdown == 0;
}

}  // namespace

void QelAllocationFailure::FailAt(long n) { g_failCountdown = n > 0 ? n : 0; }

void QelAllocationFailure::Disarm() { g_failCountdown = 0; }

bool QelAllocationFailure::Armed() { return g_failCountdown != 0; }

unsigned long long QelAllocationFailure::Count() { return g_allocations; }

void* QelTryAllocate(std::size_t bytes) noexcept {
  if (NextAllocationFails()) return nullptr;
  return std::malloc(bytes != 0 ? bytes : 1);
}

void* QelAllocate(std::size_t bytes) {
  void* memory = QelTryAllocate(bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void QelDeallocate(void* memory) noexcept { std::free(memory); }
