// How the process's heap gives memory back to the system.
#pragma once

#include <cstddef>

namespace Engine {

class ProcessMemory {
public:
    ProcessMemory() = delete;

    // The size from which a block gets pages of its own, returned to the system when it is freed.
    static constexpr std::size_t kOwnPagesFrom = 128 * 1024;
    // Free space at the top of a heap beyond this goes back to the system. Large enough that the
    // heap does not shrink and grow again every frame (the driver's per-frame buffers come and go).
    static constexpr std::size_t kKeepFreeAtTop = 4 * 1024 * 1024;

    // Called first thing in main, before any thread exists. The C library's allocator otherwise
    // raises its own-pages size to that of the largest block freed so far (up to 32 MB): after the
    // start-up has freed a few atlas-sized scratch buffers, every later buffer of that size lands in
    // the heap, and what is freed in the middle of a heap stays resident for the rest of the run.
    // Fixing both sizes keeps large buffers apart, so freeing one shrinks the process. Returns
    // false where the allocator takes no such settings (another C library, a sanitizer's).
    static bool KeepLargeBlocksApart();

    // Called first thing in main as well: every thread allocates from one heap. The allocator
    // otherwise gives each thread that allocates a heap of its own (up to eight a core), and each
    // keeps what its thread once touched: the start-up's workers that make the atlas and the sounds
    // and the driver's threads left about 3 MB that way. Those threads allocate little and seldom
    // (the frames' allocations are the main thread's), so sharing one lock costs nothing measurable.
    static bool ShareOneHeapAcrossThreads();
};

}  // namespace Engine
