/*
 * Links a graphic to its object's rectangle, found once and then cached, and works out the colour
 * it draws with.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

namespace mirevo {

RectTransform& Graphic::rectTransform() {
    if (rect_ == nullptr) {
        rect_ = &RectTransform::Of(gameObject());
        // With several graphics on one object, the first to get here keeps the rectangle's link.
        if (rect_->graphic_ == nullptr) {
            rect_->graphic_ = this;
        }
    }
    return *rect_;
}

void Graphic::Awake() {
    rectTransform();
}

Color Graphic::Shade(Color c) const {
    Color shaded = c * tint_;
    return grey ? UiTextures::Greyed(shaded) : shaded;
}

}  // namespace mirevo
