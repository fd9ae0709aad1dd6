// Counts heap allocations made on the current thread while a counter lives; the test program
// replaces the global operator new for this (allocation_counter.cpp).
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;
};
