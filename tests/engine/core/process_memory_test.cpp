#include "engine/core/process_memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define DZ_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define DZ_SANITIZED_HEAP 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(DZ_SANITIZED_HEAP)
// Through a volatile pointer so the compiler cannot drop an allocation whose memory is never read.
void* (*volatile allocate)(std::size_t) = std::malloc;

std::size_t OwnPagesBytes() {
    return mallinfo2().hblkhd;
}

// The heaps the allocator keeps, as it reports them.
int HeapCount() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (stream == nullptr) {
        return -1;
    }
    malloc_info(0, stream);
    std::fclose(stream);
    const std::string report(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1)) {
        ++count;
    }
    return count;
}
#endif

}  // namespace

// The start-up frees a few atlas-sized scratch buffers; a buffer of similar size made after that must
// still get pages of its own (and give them back when freed) instead of settling in the heap for good.
TEST(ProcessMemory, LargeBlocksKeepPagesOfTheirOwnAfterALargerOneWasFreed) {
#if !defined(__GLIBC__) || defined(DZ_SANITIZED_HEAP)
    GTEST_SKIP() << "the allocator here takes no such settings";
#else
    ASSERT_TRUE(Engine::ProcessMemory::KeepLargeBlocksApart());
    constexpr std::size_t kMiB = 1024 * 1024;
    for (const std::size_t freedFirst : {24 * kMiB, 8 * kMiB}) {
        SCOPED_TRACE(freedFirst);
        void* large = allocate(freedFirst);
        ASSERT_NE(large, nullptr);
        std::memset(large, 1, freedFirst);
        std::free(large);

        for (const std::size_t size : {4 * kMiB, Engine::ProcessMemory::kOwnPagesFrom}) {
            SCOPED_TRACE(size);
            const std::size_t before = OwnPagesBytes();
            void* block = allocate(size);
            ASSERT_NE(block, nullptr);
            std::memset(block, 2, size);
            EXPECT_GE(OwnPagesBytes(), before + size);
            std::free(block);
            EXPECT_EQ(OwnPagesBytes(), before);
        }
    }
    // Below the size, blocks stay in the heap.
    const std::size_t before = OwnPagesBytes();
    void* small = allocate(Engine::ProcessMemory::kOwnPagesFrom / 2);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(OwnPagesBytes(), before);
    std::free(small);
#endif
}

// Threads that allocate at the same time (the start-up's workers, the driver's) add no heaps of their
// own, each of which would keep what its thread once touched.
TEST(ProcessMemory, ThreadsAllocatingAtOnceAddNoHeaps) {
#if !defined(__GLIBC__) || defined(DZ_SANITIZED_HEAP)
    GTEST_SKIP() << "the allocator here takes no such settings";
#else
    ASSERT_TRUE(Engine::ProcessMemory::ShareOneHeapAcrossThreads());
    const int before = HeapCount();
    ASSERT_GE(before, 1);
    constexpr int kThreads = 4;
    std::vector<void*> held(kThreads, nullptr);
    std::vector<std::thread> threads;
    std::atomic<int> waiting{kThreads};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // All hold their blocks together, so none can take over a heap another let go.
            held[static_cast<std::size_t>(t)] = allocate(4096);
            std::memset(held[static_cast<std::size_t>(t)], t, 4096);
            --waiting;
            while (waiting.load() > 0) {
                std::this_thread::yield();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(HeapCount(), before);
    for (void* block : held) {
        std::free(block);
    }
#endif
}
