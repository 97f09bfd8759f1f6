#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace mirevo {

class Canvas;
class Graphic;
class GridLayoutGroup;
class RectMask;
class Selectable;

/// The rectangle of a UI object inside its parent's rectangle. Anchors are fractions of the parent's
/// rectangle (0..1 each axis, lower-left origin); the rectangle's size is the span between the anchors
/// plus sizeDelta, and anchoredPosition places the pivot relative to the anchors' reference point. All in
/// canvas units. It drives the x and y of its object's local position, so the object's scale, rotation and
/// position tweens still apply on top: a local position written to the object (by code, a tween or a
/// re-parenting) moves the anchored position with it. A new rectangle starts at anchored position (0, 0).
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// The object's rectangle; one is added if it has none.
    static RectTransform& Of(SceneObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    /// Changing anchors or pivot keeps the anchored position and sizeDelta, as the phone engine does.
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 size);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Lower-left corner relative to the lower-left anchor; upper-right corner relative to the upper-right
    /// anchor. Setting one moves that corner only.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    /// Makes the rectangle `size` long on `axis` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the object's local space (the pivot is the origin), from the parent's as it is now.
    Rect rect() const;
    /// The corners on the screen (output pixels, y up), lower-left first and counter-clockwise.
    void GetWorldCorners(Vec2 (&corners)[4]) const;
    /// A screen point (output pixels, y up) in this rectangle's local space; (0, 0) while scaled to nothing.
    Vec2 ScreenToLocal(Vec2 screen) const;
    /// From local space to the screen, with every rectangle up the chain placed as it is now (also before
    /// the layout pass has run for it).
    Affine2 LocalToScreen() const;
    /// The rectangle of the parent object, if it has one.
    RectTransform* parentRect() const;

    /// The UI components on the same object, linked as each one wakes: what the layout pass draws, clips
    /// and lays out without searching the object's components every frame.
    Graphic* graphic() const { return graphic_; }
    Selectable* selectable() const { return selectable_; }
    GridLayoutGroup* layoutGroup() const { return layoutGroup_; }
    RectMask* mask() const { return mask_; }
    Canvas* canvas() const { return canvas_; }

    /// This rectangle's own size and local position for a parent rectangle `parent`: the layout pass's
    /// step, top-down. Returns the rectangle in local space.
    Rect Place(const Rect& parent);

private:
    friend class Graphic;
    friend class Selectable;
    friend class GridLayoutGroup;
    friend class RectMask;
    friend class Canvas;

    Rect ParentRectNow() const;
    Rect RectIn(const Rect& parent) const;
    /// Where the pivot goes when the anchored position is (0, 0).
    Vec2 Reference(const Rect& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchored_;
    Vec2 written_;  // the local x and y this wrote last; anything else was written from outside
    Graphic* graphic_ = nullptr;
    Selectable* selectable_ = nullptr;
    GridLayoutGroup* layoutGroup_ = nullptr;
    RectMask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;
};

}  // namespace mirevo
