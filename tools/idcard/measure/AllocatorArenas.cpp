#include "measure/AllocatorArenas.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace idcard {

void ShareAllocatorArenas() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 4);
#endif
}

}  // namespace idcard
