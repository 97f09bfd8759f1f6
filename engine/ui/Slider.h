#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace mirevo {

class RectTransform;

/// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
/// rectangle's anchors stretch to the value and the handle's anchors sit at it; the value follows the
/// pointer across the handle's (or else the fill's, or else the slider's own) parent rectangle.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to the range (and rounded with wholeNumbers); listeners hear of a change unless `notify`
    /// is false.
    void SetValue(float value, bool notify = true);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized, bool notify = true);

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void FollowPointer(const PointerEventData& data);
    void ShowValue();
    RectTransform* TrackRect();

    float value_ = 0;
};

}  // namespace mirevo
