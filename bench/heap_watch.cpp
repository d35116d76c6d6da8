/*
 * Counts the net change in live heap bytes while a HeapWatch exists. It defines malloc, calloc,
 * realloc, free and the aligned allocators over glibc's __libc_ entry points, so each block given
 * or taken back passes through given or takenBack. Sizes come from malloc_usable_size, so the
 * count is what the allocator holds, not what was asked for. A HeapWatch zeroes the shared count
 * and turns watching on, its destructor turns it off, and change reads the net. The flag and count
 * are process-wide, so a second HeapWatch resets the same count.
 */
#include "heap_watch.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> watching{false};
std::atomic<long long> liveChange{0};

void* given(void* block)
{
    if (block != nullptr && watching.load(std::memory_order_relaxed))
        liveChange.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void takenBack(void* block)
{
    if (block != nullptr && watching.load(std::memory_order_relaxed))
        liveChange.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
}

} // namespace

namespace vorlane::bench {

HeapWatch::HeapWatch()
{
    liveChange.store(0);
    watching.store(true);
}

HeapWatch::~HeapWatch()
{
    watching.store(false);
}

long long HeapWatch::change() const
{
    return liveChange.load();
}

} // namespace vorlane::bench

extern "C" {

void* malloc(size_t size)
{
    return given(__libc_malloc(size));
}

void* calloc(size_t count, size_t size)
{
    return given(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size)
{
    // A failed realloc leaves the block as it was; a realloc to size 0 frees it.
    if (!watching.load(std::memory_order_relaxed))
        return __libc_realloc(block, size);
    // The old size is read before the call, because the block may be moved or freed by it. A block
    // of usable size 24 grown into one of 104 adds 80.
    const size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    // A realloc to size 0 that returns null counts as a free. Any other null result is a failure
    // and changes nothing.
    if (moved != nullptr || size == 0) {
        const size_t after = moved != nullptr ? malloc_usable_size(moved) : 0;
        liveChange.fetch_add(static_cast<long long>(after) - static_cast<long long>(before), std::memory_order_relaxed);
    }
    return moved;
}

void* reallocarray(void* block, size_t count, size_t size)
{
    // Rejects a count * size that would wrap past SIZE_MAX. The call then goes through realloc
    // above, so it is counted there.
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, count * size);
}

void free(void* block)
{
    // Must come before the free, because a freed block's usable size can no longer be read.
    takenBack(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size)
{
    return given(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return given(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    // The alignment must be a power of two and a multiple of sizeof(void*). On 64-bit, 16 passes
    // while 12 and 4 give EINVAL.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = given(__libc_memalign(alignment, size));
    if (block == nullptr)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(size_t size)
{
    return given(__libc_valloc(size));
}

void* pvalloc(size_t size)
{
    return given(__libc_pvalloc(size));
}

} // extern "C"
