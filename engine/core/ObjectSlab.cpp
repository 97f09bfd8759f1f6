#include "engine/core/ObjectSlab.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace mirevo {

namespace {

constexpr size_t kBlockAlign = 64;
constexpr size_t kChunkBytes = size_t{1} << 20;

struct FreeBlock {
    FreeBlock* next;
};

struct Slab {
    std::mutex mutex;
    size_t blockSize = 0;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
    FreeBlock* free = nullptr;
};

Slab& TheSlab() {
    static Slab slab;
    return slab;
}

size_t RoundUp(size_t n) {
    return (n + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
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
        return ::operator new (size, std::align_val_t{kBlockAlign});  // a type derived from the object
    }
    if (slab.free != nullptr) {
        FreeBlock* b = slab.free;
        slab.free = b->next;
        return b;
    }
    if (slab.cursor == nullptr || slab.cursor + block > slab.end) {
        auto chunk = std::make_unique<std::byte[]>(kChunkBytes + kBlockAlign);
        auto raw = reinterpret_cast<uintptr_t>(chunk.get());
        slab.cursor = chunk.get() + (RoundUp(raw) - raw);
        slab.end = chunk.get() + kChunkBytes + kBlockAlign;
        slab.chunks.push_back(std::move(chunk));
    }
    void* b = slab.cursor;
    slab.cursor += block;
    return b;
}

void ObjectSlab::Free(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    Slab& slab = TheSlab();
    std::lock_guard lock(slab.mutex);
    auto* b = static_cast<std::byte*>(block);
    for (const auto& chunk : slab.chunks) {
        if (b >= chunk.get() && b < chunk.get() + kChunkBytes + kBlockAlign) {
            auto* f = static_cast<FreeBlock*>(block);
            f->next = slab.free;
            slab.free = f;
            return;
        }
    }
    ::operator delete (block, std::align_val_t{kBlockAlign});
}

}  // namespace mirevo
