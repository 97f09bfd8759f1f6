/*
 * Serves blocks of one size from 1 MiB chunks, shared by all callers under one mutex. The first
 * allocation fixes the block size; requests that round to another size go to the aligned global
 * operator new. Free puts a block on a linked list, which Allocate uses up before cutting a new
 * block from the current chunk. Chunks are kept until the slab itself is destroyed.
 */
#include "engine/core/ObjectSlab.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define MIREVO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MIREVO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MIREVO_POISON(p, n) ((void)(p), (void)(n))
#define MIREVO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace mirevo {

namespace {

constexpr size_t kBlockAlign = 64;
constexpr size_t kChunkBytes = size_t{1} << 20;

struct Slab {
    std::mutex mutex;
    size_t blockSize = 0;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
    void* free = nullptr;  // freed blocks, each holding the next one's address
};

Slab& TheSlab() {
    static Slab slab;
    return slab;
}

size_t RoundUp(size_t n) {
    // Rounds up to a multiple of 64: 65 becomes 128, and 64 stays 64.
    return (n + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
}

bool InSlab(const Slab& slab, const std::byte* p) {
    for (const auto& chunk : slab.chunks) {
        if (p >= chunk.get() && p < chunk.get() + kChunkBytes + kBlockAlign) {
            return true;
        }
    }
    return false;
}

}  // namespace

void* ObjectSlab::Allocate(size_t size) {
    Slab& slab = TheSlab();
    std::lock_guard lock(slab.mutex);
    size_t block = RoundUp(size);
    if (slab.blockSize == 0) {
        slab.blockSize = block;
    }
    if (block != slab.blockSize) {
        return ::operator new (size, std::align_val_t{kBlockAlign});
    }
    void* b = nullptr;
    if (slab.free != nullptr) {
        b = slab.free;
        // The link to the next free block lies inside this one, so it must be readable before it
        // is followed.
        MIREVO_UNPOISON(b, block);
        slab.free = *static_cast<void**>(b);
    } else {
        if (slab.cursor == nullptr || slab.cursor + block > slab.end) {
            auto chunk = std::make_unique<std::byte[]>(kChunkBytes + kBlockAlign);
            auto raw = reinterpret_cast<uintptr_t>(chunk.get());
            // The extra 64 bytes leave room to align the start: a chunk at address 1040 begins
            // handing out at 1088.
            slab.cursor = chunk.get() + (RoundUp(raw) - raw);
            slab.end = chunk.get() + kChunkBytes + kBlockAlign;
            slab.chunks.push_back(std::move(chunk));
        }
        b = slab.cursor;
        slab.cursor += block;
    }
    MIREVO_UNPOISON(b, block);
    return b;
}

void ObjectSlab::Free(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    Slab& slab = TheSlab();
    std::lock_guard lock(slab.mutex);
    // No size is passed in, so the address alone decides which allocator gets the block back.
    if (!InSlab(slab, static_cast<const std::byte*>(block))) {
        ::operator delete (block, std::align_val_t{kBlockAlign});
        return;
    }
    *static_cast<void**>(block) = slab.free;
    slab.free = block;
    // A freed object reads as freed to the address sanitizer until its block is handed out again.
    MIREVO_POISON(block, slab.blockSize);
}

}  // namespace mirevo
