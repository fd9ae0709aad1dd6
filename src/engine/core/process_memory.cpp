#include "engine/core/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

bool ProcessMemory::KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting either size turns the allocator's own adjustment of both off.
    const bool ownPages = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom)) == 1;
    const bool trim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeepFreeAtTop)) == 1;
    return ownPages && trim;
#else
    return false;
#endif
}

bool ProcessMemory::ShareOneHeapAcrossThreads() {
#if defined(__GLIBC__)
    return mallopt(M_ARENA_MAX, 1) == 1;
#else
    return false;
#endif
}

}  // namespace Engine
