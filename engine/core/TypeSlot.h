#pragma once

#include <atomic>
#include <cstddef>

namespace mirevo {

/// A small dense number for each C++ type that asks for one, the same in every engine. It only names a
/// type (for per-engine tables of singletons and cached finds); it holds nothing of any game.
inline size_t NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

template <class T>
size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace mirevo
