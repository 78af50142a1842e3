// SPDX-License-Identifier: MIT
#include "tests/parameter_store/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// -1: no failure armed; otherwise how many allocations may still succeed.
std::atomic<long> allocationsLeft{-1};
// Stays set after the failure is disarmed, so a test can ask afterwards.
std::atomic<bool> failed{false};

void* Allocate(std::size_t size) {
    // fetch_sub gives the count before the decrement: armed with 2, two allocations pass and the
    // third sees 0 and throws. The first test keeps a disarmed -1 from counting down.
    if (allocationsLeft.load() >= 0 && allocationsLeft.fetch_sub(1) == 0) {
        allocationsLeft = -1;
        failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void FailAllocationAfter(long allocations) {
    failed = false;
    allocationsLeft = allocations;
}

void StopFailingAllocations() {
    // Leaves `failed` alone, so AllocationFailed still answers for the last armed run.
    allocationsLeft = -1;
}

bool AllocationFailed() {
    return failed;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
