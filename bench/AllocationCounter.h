#pragma once

#include <cstdint>

namespace mirevo::bench {

/// Heap allocations made by the whole process so far (C++ and C libraries alike), so a benchmark can
/// show that a warm loop allocates nothing.
uint64_t AllocationCount();

}  // namespace mirevo::bench
