/*
 * Passes toast text straight on to the engine's platform layer.
 */
#include "services/TavoToast.h"

namespace TavoToast {

void Toast::ShowToast(mirevo::Engine& engine, std::string_view toastMsg, bool /*isLong*/) {
    engine.platform().ShowToast(toastMsg);
}

}  // namespace TavoToast
