#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;

}  // namespace

AllocationCounter::AllocationCounter() {
    tAllocations = 0;
    tCounting = true;
}

AllocationCounter::~AllocationCounter() {
    tCounting = false;
}

std::size_t AllocationCounter::Count() const {
    return tAllocations;
}

void* operator new(std::size_t size) {
    if (tCounting) {
        ++tAllocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The standard library's temporary buffers (stable_sort) use the nothrow form. It must come from the
// same allocator as the delete below, or a sanitizer's own nothrow new would be paired with free().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) {
        ++tAllocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

// g++ cannot see that operator new above is malloc underneath, and warns about the matching free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
