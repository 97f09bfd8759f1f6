#pragma once

#include <string_view>

#include "engine/core/Engine.h"

namespace TavoToast {

/// The system's short notice at the bottom of the screen. Which thread shows it is the platform's business.
class Toast {
public:
    Toast() = delete;

    /// `isLong` is accepted, but every toast is the short one.
    static void ShowToast(mirevo::Engine& engine, std::string_view toastMsg, bool isLong);
};

}  // namespace TavoToast
