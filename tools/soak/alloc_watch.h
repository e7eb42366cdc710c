// Counts the heap allocations made between WatchAllocations and
// StopWatchingAllocations: every malloc family call and so every operator
// new. In the sanitized build the sanitizer's allocator hooks count them; in
// any other build this program puts its own malloc in front of the C
// library's. The first 64 allocations of a watched span keep their call
// stacks, to say where the game allocated: enough that an allocation of the
// game's own is not hidden behind a file load's in the same pass.
#pragma once

#include <cstddef>

// Whether this program is built with AddressSanitizer: gcc says so by a
// macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ZV_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_SOAK_SANITIZED 1
#endif
#endif

constexpr int KeptAllocationStacks = 64;
constexpr int AllocationStackDepth = 32;

struct AllocationStack {
    void* frames[AllocationStackDepth];
    int depth = 0;
    std::size_t bytes = 0;
};

struct AllocationSpan {
    long count = 0;
    std::size_t bytes = 0;
    int kept = 0;
    AllocationStack stacks[KeptAllocationStacks];
};

// Loads what taking a call stack needs, so that the first watched
// allocation does not allocate for it.
void PrepareAllocationWatch();
void WatchAllocations(AllocationSpan* span);
void StopWatchingAllocations();
