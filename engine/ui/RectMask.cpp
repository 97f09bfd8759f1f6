/*
 * Links the mask to its object's rectangle, adding one if absent.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace mirevo {

void RectMask::Awake() {
    RectTransform::Of(gameObject()).mask_ = this;
}

}  // namespace mirevo
