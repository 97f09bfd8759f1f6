/*
 * Scrolls a content rectangle inside a viewport by dragging, by leftover velocity and by
 * normalized positions. Limits are worked out from viewBounds_ and contentBounds_, both in the
 * view's local space, so UpdateBounds has to run before CalculateOffset. A drag records where the
 * pointer and the content started, and OnDrag places the content relative to that start.
 * LateUpdate samples velocity during the drag, coasts or springs back after it, and then tells
 * onValueChanged if the position or either bounds changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace mirevo {

namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far content pulled `overStretch` past its end moves: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    // The result grows at first by 0.55 per unit pulled and stays below viewSize: with a view of
    // 100, a pull of 100 moves about 35.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // The polynomial approximates e^x, so decay is close to e^-x without calling exp.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target. Snapping there prevents overshoot and makes
    // the velocity 0; dt must not be zero, which the caller checks.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return &RectTransform::Of(gameObject());
}

void ScrollRect::Start() {
    RectTransform* view = View();
    // The link is set only when a mask wakes, so the component search also finds one that hasn't
    // woken yet.
    if (view->mask() == nullptr && view->gameObject().GetComponent<RectMask>() == nullptr) {
        view->gameObject().AddComponent<RectMask>();
    }
    UpdateBounds();
    // Records the starting state, so the first LateUpdate reports a change only if something has
    // moved since.
    previousPosition_ = content ? content->anchoredPosition() : Vec2{};
    previousView_ = viewBounds_;
    previousContent_ = contentBounds_;
}

void ScrollRect::OnDisable() {
    // Drag events that still arrive are ignored until another OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    viewBounds_ = view->rect();
    RectTransform* c = content.Get();
    if (c == nullptr) {
        contentBounds_ = {};
        return;
    }
    // Lays out the grid before the corners are read, so the bounds don't come from an earlier
    // layout.
    if (GridLayoutGroup* grid = c->layoutGroup(); grid != nullptr && grid->IsActiveAndEnabled()) {
        grid->Apply();
    }
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    Affine2 toView;
    // A view scaled to nothing has no inverse to map the content through.
    if (!view->LocalToScreen().Invert(toView)) {
        contentBounds_ = {};
        return;
    }
    Vec2 lo = toView.Apply(corners[0]);
    Vec2 hi = lo;
    for (const Vec2& corner : corners) {
        Vec2 p = toView.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view is measured as if it filled it, around its pivot.
    Vec2 size = hi - lo;
    Vec2 center = (lo + hi) * 0.5f;
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // In a view 400 tall, content 100 tall with pivot y 1 has an excess of 300: the centre
        // drops 150 and the height becomes 400, so the top edge stays where it was.
        float excess = Get(viewBounds_.size(), axis) - Get(size, axis);
        if (excess > 0) {
            At(center, axis) -= excess * (Get(pivot, axis) - 0.5f);
            At(size, axis) = Get(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that closes a gap between the content's edge and the view's once the content
// has moved by `delta`, or zero within the 0.001 tolerance. With the view at 0..400 and the
// content at 0..1000, a delta of 30 opens a gap on the left and gives -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    if (horizontal) {
        float minOffset = viewBounds_.x - (contentBounds_.x + delta.x);
        float maxOffset = viewBounds_.xMax() - (contentBounds_.xMax() + delta.x);
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float minOffset = viewBounds_.y - (contentBounds_.y + delta.y);
        float maxOffset = viewBounds_.yMax() - (contentBounds_.yMax() + delta.y);
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    Vec2 now = c->anchoredPosition();
    if (!horizontal) {
        position.x = now.x;
    }
    if (!vertical) {
        position.y = now.y;
    }
    if (!(position == now)) {
        c->SetAnchoredPosition(position);
        // Bounds follow the content at once, as the change check in LateUpdate compares them.
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    float dt = engine().clock().deltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
            Vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Out of range, the spring replaces inertia on this axis and aims at the nearest
                // allowed position.
                if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                    float speed = Get(velocity_, axis);
                    At(position, axis) = SmoothDamp(
                        Get(position, axis), Get(position, axis) + Get(offset, axis), speed, elasticity, dt);
                    At(velocity_, axis) = std::abs(speed) < 1 ? 0 : speed;
                } else if (inertia) {
                    // Raising the rate to dt makes slowing independent of frame rate: at a rate of
                    // 0.25, half a second halves the speed, whether in one step or two.
                    At(velocity_, axis) *= std::pow(decelerationRate, dt);
                    if (std::abs(Get(velocity_, axis)) < 1) {
                        At(velocity_, axis) = 0;
                    }
                    At(position, axis) += Get(velocity_, axis) * dt;
                } else {
                    At(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Tests the proposed position, not the current one, so fast coasting stops at the
                // edge within the same frame.
                offset = CalculateOffset(position - c->anchoredPosition());
                position = position + offset;
            }
            SetContentPosition(position);
        }
        if (dragging_ && inertia) {
            // Must run before previousPosition_ is updated below. The velocity eases towards the
            // latest speed to smooth out jitter: at dt 0.02 the weight is 0.2, so from rest a
            // speed of 500 gives 100.
            Vec2 fresh = (c->anchoredPosition() - previousPosition_) * (1 / dt);
            velocity_ = velocity_ + (fresh - velocity_) * std::min(dt * 10, 1.0f);
        }
    }
    Vec2 now = c->anchoredPosition();
    if (!(viewBounds_ == previousView_) || !(contentBounds_ == previousContent_) ||
        !(now == previousPosition_)) {
        // `now` was read before the listeners run, so content they move still differs from
        // previousPosition_ at the next LateUpdate.
        onValueChanged.Invoke(normalizedPosition());
        previousPosition_ = now;
        previousView_ = viewBounds_;
        previousContent_ = contentBounds_;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops coasting content even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // View space puts pointer movement in the units of the bounds, whatever the scale or rotation
    // on screen.
    pointerStartLocal_ = View()->ScreenToLocal(data.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    Vec2 pointerDelta = View()->ScreenToLocal(data.position) - pointerStartLocal_;
    // Measured from the start of the drag, not added up per event, so resistance at the edge
    // doesn't accumulate and the content meets the pointer again on the way back.
    Vec2 position = contentStart_ + pointerDelta;
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly at its limit; elastic movement then gives part of the pull back. In
    // a view 400 wide, a pull 100 past the left edge has offset -100 and ends about 48 past it.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, viewBounds_.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, viewBounds_.height);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, for LateUpdate to coast on.
    dragging_ = false;
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
        float viewMin = Get(viewBounds_.min(), axis);
        float contentMin = Get(contentBounds_.min(), axis);
        // Nothing is hidden, so dividing would fail or mislead; the answer is one end or the
        // other.
        if (hidden <= 0) {
            At(out, axis) = viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        } else {
            // With content 1000 long in a view of 400, 600 is hidden; a view starting 150 after
            // the content gives 0.25.
            At(out, axis) = (viewMin - contentMin) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    // The inverse of normalizedPosition: 0.25 with 600 hidden puts the content's lower edge 150
    // before the view's. The value isn't clamped, so one outside 0..1 goes past the end.
    float wantedMin = Get(viewBounds_.min(), axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    float moved = Get(position, axis) + wantedMin - Get(contentBounds_.min(), axis);
    if (std::abs(Get(position, axis) - moved) > 0.01f) {
        At(position, axis) = moved;
        // Bypasses SetContentPosition, so an axis closed to dragging can still be set from code.
        c->SetAnchoredPosition(position);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Each call measures the bounds again, so the second axis starts from the result of the first.
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

}  // namespace mirevo
