/*
 * Counts heap allocations into the span that WatchAllocations hands over, until
 * StopWatchingAllocations clears it. In the sanitized build the sanitizer's malloc hook feeds
 * NoteAllocation; otherwise this file's own malloc family calls it first, then passes the request
 * to the C library's __libc_ functions, and free passes straight through. NoteAllocation adds to
 * the count and bytes, and takes a backtrace for the first KeptAllocationStacks allocations only.
 * PrepareAllocationWatch runs once, before any span is watched.
 */
#include "soak/alloc_watch.h"

#include <execinfo.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

AllocationSpan* Watched = nullptr;
// Set while a stack is being taken, so an allocation made inside backtrace is neither counted nor
// recursed into.
thread_local bool InsideHook = false;

void NoteAllocation(std::size_t bytes)
{
    AllocationSpan* span = Watched;
    if (span == nullptr || InsideHook) {
        return;
    }
    InsideHook = true;
    span->count++;
    span->bytes += bytes;
    // Past KeptAllocationStacks, count and bytes still grow but no stack is kept.
    if (span->kept < KeptAllocationStacks) {
        AllocationStack& stack = span->stacks[span->kept++];
        stack.depth = backtrace(stack.frames, AllocationStackDepth);
        stack.bytes = bytes;
    }
    InsideHook = false;
}

}  // namespace


#if defined(ZV_SOAK_SANITIZED)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void MallocHook(const volatile void*, std::size_t bytes) { NoteAllocation(bytes); }
void FreeHook(const volatile void*) {}

}  // namespace

void PrepareAllocationWatch()
{
    void* frames[4];
    // A throwaway call, so backtrace's first-use loading happens here rather than inside a watched
    // span.
    backtrace(frames, 4);
    __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
}

#else

// The C library's own allocator, behind this program's malloc family.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t bytes)
{
    NoteAllocation(bytes);
    return __libc_malloc(bytes);
}

void* calloc(std::size_t count, std::size_t size)
{
    NoteAllocation(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* old, std::size_t bytes)
{
    // Counted on every call with the new size, even one that shrinks the block.
    NoteAllocation(bytes);
    return __libc_realloc(old, bytes);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t bytes)
{
    NoteAllocation(bytes);
    return __libc_memalign(alignment, bytes);
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes)
{
    NoteAllocation(bytes);
    return __libc_memalign(alignment, bytes);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t bytes)
{
    NoteAllocation(bytes);
    void* p = __libc_memalign(alignment, bytes);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

void PrepareAllocationWatch()
{
    void* frames[4];
    backtrace(frames, 4);
}

#endif

void WatchAllocations(AllocationSpan* span)
{
    *span = AllocationSpan();
    Watched = span;
}

void StopWatchingAllocations()
{
    Watched = nullptr;
}
