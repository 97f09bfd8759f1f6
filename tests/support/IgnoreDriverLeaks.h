#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace mirevo::testing {

/// While alive, allocations are not reported as leaks: the GL and X drivers SDL loads for a real window
/// keep caches for the life of the process and are unloaded before the leak check can name them.
class IgnoreDriverLeaks {
public:
    IgnoreDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~IgnoreDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    IgnoreDriverLeaks(const IgnoreDriverLeaks&) = delete;
    IgnoreDriverLeaks& operator=(const IgnoreDriverLeaks&) = delete;
};

}  // namespace mirevo::testing
