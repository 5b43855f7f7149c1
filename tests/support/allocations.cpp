/*
 * Replaces the global operator new with one that counts its calls, so that a test can measure a
 * single function.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Never reset: callers compare two readings.
thread_local int allocations = 0;

}  // namespace

int CountAllocations(const std::function<void()>& function) {
    const int before = allocations;
    function();
    return allocations - before;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEEP_ALLOCATOR
#endif
#endif

#if !defined(KEEP_ALLOCATOR) && !defined(__SANITIZE_ADDRESS__)
void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
#endif
