#pragma once

#include <cstddef>

namespace mirevo {

/// Where scene objects live: blocks of one size carved from large chunks, so objects made one after
/// another sit side by side, away from their components. Physics reads and writes the transforms of
/// thousands of objects every step; packed, they share pages and cache lines instead of lying a
/// kilobyte apart. Freed blocks are reused; chunks are kept for the life of the process.
class ObjectSlab {
public:
    static void* Allocate(size_t size);
    static void Free(void* block) noexcept;
};

}  // namespace mirevo
