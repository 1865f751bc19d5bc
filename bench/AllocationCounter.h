#pragma once

// Counts heap allocations of the whole process, so that a benchmark can report
// how many its measured work makes: include it in exactly one benchmark source.

#include <atomic>
#include <cstdlib>
#include <new>

namespace larkspire::bench {

inline std::atomic<long> allocationCount {0};

} // namespace larkspire::bench

void* operator new(std::size_t size)
{
    larkspire::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
