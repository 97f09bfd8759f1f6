/*
 * Maps a number in a range to anchors along one axis, and a pointer position back to that number.
 * Presses and drags become a 0..1 fraction of the track, which goes through SetNormalizedValue
 * into SetValue, where the value is clamped, compared, shown and announced. Start shows the
 * initial value, since SetValue does nothing when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace mirevo {

namespace {

bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

}  // namespace

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs its low bound first, so the ends are sorted; a range running from 10 down
    // to 0 works as well.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        v = std::round(v);
    }
    // Compared after clamping and rounding, so with whole numbers a drag from 3.1 to 3.3 stays at
    // 3 and neither moves the anchors nor calls listeners.
    if (v == value_) {
        return;
    }
    value_ = v;
    ShowValue();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    // The sign cancels out for a descending range: from 10 to 0, a value of 4 gives -6 / -10 =
    // 0.6. Equal ends give 0 instead of dividing by zero.
    return maxValue != minValue ? std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::Start() {
    ShowValue();
}

void Slider::ShowValue() {
    float n = normalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, so it grows from the end
    // where the minimum lies.
    float from = Reversed(direction) ? 1 - n : 0;
    float to = Reversed(direction) ? 1 : n;
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors are read back first because only the slider's axis is replaced; the other
        // axis keeps its layout.
        Vec2 min = fill->anchorMin();
        Vec2 max = fill->anchorMax();
        (axis == 0 ? min.x : min.y) = from;
        (axis == 0 ? max.x : max.y) = to;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 min = handle->anchorMin();
        Vec2 max = handle->anchorMax();
        float at = Reversed(direction) ? 1 - n : n;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::TrackRect() {
    // Anchors are fractions of the parent rectangle, so measuring the pointer in that same parent
    // puts the handle under it.
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (part != nullptr) {
            if (RectTransform* parent = part->parentRect()) {
                return parent;
            }
        }
    }
    return &rectTransform();
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* track = TrackRect();
    Rect r = track->rect();
    Vec2 local = track->ScreenToLocal(data.position);
    bool vertical = Vertical(direction);
    float length = vertical ? r.height : r.width;
    if (length <= 0) {
        return;
    }
    // The rectangle's own origin is taken off first: with r.x = -100, a width of 200 and local.x =
    // 50, n is 0.75, or 0.25 once reversed.
    float n = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Without the threshold even a tiny movement counts as a drag, so fine adjustments aren't held
    // back.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        FollowPointer(data);
    }
}

}  // namespace mirevo
