#pragma once

#include <cstdint>

// Heap allocations made by this program so far (operator new is replaced in
// AllocationCount.cpp), so a benchmark can report what one frame allocates.
class AllocationCount {
public:
    AllocationCount() = delete;

    static std::uint64_t Now();
};
