#include "engine/core/process_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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
