#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>

// Every allocation of the process is counted here, C++ and the C libraries (SDL, Box2D) alike: glibc
// lets a program provide these four and still reach its own through the __libc_ names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

extern "C" {
void* malloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}

namespace mirevo::bench {

uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace mirevo::bench
