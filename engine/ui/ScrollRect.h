#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiGeometry.h"

namespace mirevo {

class RectTransform;

/// A view on a content rectangle larger than it: dragging moves the content, which keeps gliding after
/// release and slows down by decelerationRate per second; its ends either stop it (Clamped), pull it
/// back like a spring (Elastic) or let it go (Unrestricted). The viewport (its own rectangle unless set)
/// gets a RectMask, so nothing of the content is drawn or hit outside it. Moves run in LateUpdate on the
/// game clock.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Elastic: about how many seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    /// The normalised position after every change.
    UiEvent<Vec2> onValueChanged;

    /// 0 at the left or bottom end, 1 at the right or top end; 0 while the content fits.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    /// Content units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    RectTransform* View();
    /// Lays the content's grid out, then measures the view and the content in the view's space.
    void UpdateBounds();
    /// How far the content must move to lie within its bounds if it were moved by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(float value, int axis);

    Rect viewBounds_;
    Rect contentBounds_;
    Vec2 velocity_;
    Vec2 pointerStartLocal_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    Rect previousView_;
    Rect previousContent_;
    bool dragging_ = false;
};

}  // namespace mirevo
