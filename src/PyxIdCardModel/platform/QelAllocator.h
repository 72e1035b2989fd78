#ifndef PYXIDCARDMODEL_PLATFORM_QELALLOCATOR_H_
#define PYXIDCARDMODEL_PLATFORM_QELALLOCATOR_H_

#include <PyxIdCardModel/platform/QelExport.h>

#include <cstddef>
#include <new>

// The framework's raw memory. QelTryAllocate gives null when no memory can be
// had (or an armed QelMemoryWatch says so); QelAllocate throws
// std::bad_alloc instead. Both are released with QelDeallocate.
QEL_API void* QelTryAllocate(std::size_t bytes) noexcept;
QEL_API void* QelAllocate(std::size_t bytes);
QEL_API void QelDeallocate(void* memory) noexcept;

// Standard allocator over the framework's memory, for the containers inside
// strings, lists and tables.
template <typename T>
struct QelAllocator {
  using value_type = T;

  QelAllocator() noexcept = default;
  template <typename U>
  QelAllocator(const QelAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(QelAllocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { QelDeallocate(p); }

  template <typename U>
  bool operator==(const QelAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const QelAllocator<U>&) const noexcept {
    return false;
  }
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELALLOCATOR_H_
