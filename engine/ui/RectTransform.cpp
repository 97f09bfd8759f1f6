/*
 * Derives a UI rectangle from its parent's rectangle, its anchors, pivot and sizeDelta, and keeps
 * the object's local position in step with the anchored position. Outside code writes that local
 * position too, so written_ remembers the last value put there and a difference means the object
 * was moved from outside. Place adopts such a move as layout runs, while anchoredPosition only
 * reports it. Size and screen queries climb the parent chain on each call, so they don't wait for
 * a layout pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace mirevo {

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectNow() const {
    RectTransform* parent = parentRect();
    return parent != nullptr ? parent->rect() : Rect{};
}

// With anchors at 0 and 1, a parent 800 wide and a sizeDelta of -20, the width is 780; a pivot of
// 0.5 then puts x at -390.
Rect RectTransform::RectIn(const Rect& parent) const {
    float w = (anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The pivot picks a point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 give the
// middle of the parent.
Vec2 RectTransform::Reference(const Rect& parent) const {
    return {parent.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * parent.width,
            parent.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * parent.height};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRectNow());
}

Rect RectTransform::Place(const Rect& parent) {
    Vec2 ref = Reference(parent);
    SceneObject& object = gameObject();
    Vec3 local = object.localPosition();
    // A move from outside wins over the stored anchored position, which is recomputed from it.
    if (local.x != written_.x || local.y != written_.y) {
        anchored_ = {local.x - ref.x, local.y - ref.y};
    }
    Vec2 want = ref + anchored_;
    if (want.x != local.x || want.y != local.y) {
        object.SetLocalPosition({want.x, want.y, local.z});
    }
    // Recorded even when nothing was written, or an adopted outside move would look new on the
    // next call.
    written_ = want;
    return RectIn(parent);
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 local = gameObject().localPosition();
    if (local.x != written_.x || local.y != written_.y) {
        Vec2 ref = Reference(ParentRectNow());
        return {local.x - ref.x, local.y - ref.y};
    }
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchored_ = position;
    Vec2 want = Reference(ParentRectNow()) + position;
    SceneObject& object = gameObject();
    object.SetLocalPosition({want.x, want.y, object.localPosition().z});
    written_ = want;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    // Read before the anchors change: an outside move has to be measured against the old reference
    // point.
    Vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) {
        return;
    }
    Vec2 kept = anchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(kept);
}

void RectTransform::SetSizeDelta(Vec2 size) {
    sizeDelta_ = size;
}

Vec2 RectTransform::offsetMin() const {
    Vec2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

// The size shrinks by the movement and the pivot takes its share, which holds the upper-right
// corner still. With pivot 0.5, size 100 and a move of 10, the size becomes 90 and the pivot moves
// 5: the lower-left goes from p - 50 to p - 40, the upper-right stays at p + 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 move = offset - offsetMin();
    Vec2 p = anchoredPosition();
    sizeDelta_ = sizeDelta_ - move;
    SetAnchoredPosition({p.x + move.x * (1 - pivot_.x), p.y + move.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 move = offset - offsetMax();
    Vec2 p = anchoredPosition();
    sizeDelta_ = sizeDelta_ + move;
    SetAnchoredPosition({p.x + move.x * pivot_.x, p.y + move.y * pivot_.y});
}

// Solves RectIn for sizeDelta: a size of 300 between anchors 0 and 1 of an 800 wide parent needs
// -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRectNow();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
}

Affine2 RectTransform::LocalToScreen() const {
    const SceneObject& object = gameObject();
    Vec2 at = Reference(ParentRectNow()) + anchoredPosition();
    Affine2 local = Affine2::Local({at.x, at.y, 0}, object.localRotation(), object.localScale());
    if (RectTransform* parent = parentRect()) {
        return parent->LocalToScreen() * local;
    }
    const SceneObject* parent = object.parent();
    if (parent == nullptr) {
        return local;
    }
    // A parent without a rectangle has its transform sampled at the origin and one unit along x
    // and y, which gives the 2D matrix.
    Vec2 o = parent->TransformPoint({0, 0, 0}).XY();
    Vec2 ex = parent->TransformPoint({1, 0, 0}).XY() - o;
    Vec2 ey = parent->TransformPoint({0, 1, 0}).XY() - o;
    return Affine2{ex.x, ex.y, ey.x, ey.y, o.x, o.y} * local;
}

void RectTransform::GetWorldCorners(Vec2 (&corners)[4]) const {
    Rect r = rect();
    Affine2 m = LocalToScreen();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.xMax(), r.y});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.x, r.yMax()});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Affine2 inverse;
    return LocalToScreen().Invert(inverse) ? inverse.Apply(screen) : Vec2{};
}

}  // namespace mirevo
