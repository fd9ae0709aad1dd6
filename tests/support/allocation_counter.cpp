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

// g++ cannot see that operator new above is malloc underneath, and warns about the matching free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
