/*
 * Keeps the list of canvases and turns it, on each Layout, into one flat list of graphics in
 * drawing order. Visit walks down from each canvas, carrying the parent's rectangle, the map to
 * the screen and the clip box, and records these with every active graphic it meets. Raycast reads
 * the same list backwards, so it answers for the state at the last Layout. RectOf remembers which
 * rectangle belongs to which object, and ReactsToPointers relies on that memory.
 */
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace mirevo {

UiWorld* UiWorld::Find(Engine& engine) {
    HandleId id = engine.SingletonSlot(TypeSlot<UiWorld>());
    return static_cast<UiWorld*>(static_cast<Component*>(engine.handles().Resolve(id)));
}

UiWorld& UiWorld::Of(Engine& engine) {
    if (UiWorld* world = Find(engine)) {
        return *world;
    }
    SceneObject& holder = engine.persistentScene().CreateObject(kObjectName);
    auto& world = holder.AddComponent<UiWorld>();
    engine.SingletonSlot(TypeSlot<UiWorld>()) = world.Id();
    return world;
}

void UiWorld::Add(Canvas& canvas) {
    Handle<Canvas> handle(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), handle) == canvases_.end()) {
        canvases_.push_back(handle);
    }
}

void UiWorld::Remove(Canvas& canvas) {
    Handle<Canvas> handle(&canvas);
    // Handles that no longer lead to a canvas are dropped along the way.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return h == handle || !h; });
}

RectTransform* UiWorld::RectOf(SceneObject& object) {
    HandleId id = object.Id();
    if (id.index >= rects_.size()) {
        rects_.resize(id.index + 1);
    }
    RectSlot& slot = rects_[id.index];
    // The generation must match too, or an entry left by an earlier object with the same index
    // would be returned.
    if (slot.rect != nullptr && slot.generation == id.generation) {
        return slot.rect;
    }
    // Only finds are remembered: an object without a rectangle may be given one later.
    slot.rect = object.GetComponent<RectTransform>();
    slot.generation = id.generation;
    return slot.rect;
}

void UiWorld::Layout() {
    const RenderWorld& output = RenderWorld::Of(engine());
    Layout(output.outputWidth(), output.outputHeight());
}

void UiWorld::Layout(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    items_.clear();
    ordered_.clear();
    for (const Handle<Canvas>& handle : canvases_) {
        Canvas* canvas = handle.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) {
            ordered_.push_back(canvas);
        }
    }
    std::sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
        // The sort is not stable, so the serial settles equal orders: the canvas with the higher
        // one is drawn later, on top.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSerial() < b->enableSerial();
    });
    ScreenBox screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* canvas : ordered_) {
        canvas->FitScreen(width, height);
        Visit(canvas->rectTransform(), Rect{}, Affine2{}, screen, canvas->scaleFactor());
    }
}

void UiWorld::Visit(RectTransform& node, const Rect& parent, const Affine2& parentToScreen, ScreenBox clip,
                    float canvasScale) {
    // Comes before the children are visited, so what it sets on them is in place by then.
    if (GridLayoutGroup* grid = node.layoutGroup(); grid != nullptr && grid->IsActiveAndEnabled()) {
        grid->Apply();
    }
    Rect rect = node.Place(parent);
    SceneObject& object = node.gameObject();
    // The local map applies first, then the parent's. With a parent at x 100 scaled by 2 and a
    // child at x 10, the child's point 5 becomes 15 and then 130.
    Affine2 toScreen =
        parentToScreen * Affine2::Local(object.localPosition(), object.localRotation(), object.localScale());
    if (Graphic* graphic = node.graphic(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
        graphic->Prepare(rect, canvasScale);
        Selectable* selectable = node.selectable();
        // Only a selectable that can react now is recorded; Raycast enlarges the hit area of just
        // those items.
        if (selectable != nullptr && !(selectable->IsActiveAndEnabled() && selectable->IsInteractable())) {
            selectable = nullptr;
        }
        items_.push_back({graphic, toScreen, rect, clip, canvasScale, selectable});
    }
    if (RectMask* mask = node.mask(); mask != nullptr && mask->IsActiveAndEnabled()) {
        // `clip` is this call's own copy, so the cut reaches the children but no siblings. The
        // mask's own graphic was recorded above with the wider box. A rotated mask cuts to its
        // bounding box.
        clip = clip.Intersect(toScreen.Bounds(rect));
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if (!child.activeInHierarchy() || child.IsDestroying()) {
            continue;
        }
        RectTransform* childRect = RectOf(child);
        // A canvas further down draws on its own, in its own order.
        if (childRect != nullptr &&
            (childRect->canvas() == nullptr || !childRect->canvas()->IsActiveAndEnabled())) {
            Visit(*childRect, rect, toScreen, clip, canvasScale);
        }
    }
}

// Climbs until some selectable is active and interactable; a disabled one does not end the search.
// Being const, it only looks at rectangles RectOf has already remembered and passes over other
// objects.
bool UiWorld::ReactsToPointers(SceneObject& object) const {
    for (SceneObject* o = &object; o != nullptr; o = o->parent()) {
        HandleId id = o->Id();
        RectTransform* rect = id.index < rects_.size() && rects_[id.index].generation == id.generation
                                  ? rects_[id.index].rect
                                  : nullptr;
        Selectable* s = rect != nullptr ? rect->selectable() : nullptr;
        if (s != nullptr && s->IsActiveAndEnabled() && s->IsInteractable()) {
            return true;
        }
    }
    return false;
}

// Goes from the last drawn item to the first. A hit inside an item's real rectangle can end the
// search at once, while a hit in an enlarged area is only held in `grown`, as something below may
// be hit exactly.
Graphic* UiWorld::Raycast(Vec2 screen, float minimumHitSize) const {
    const Item* grown = nullptr;
    float grownDistance = std::numeric_limits<float>::max();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& item = *it;
        // The clip is tested before any enlarging, so a mask also cuts off the enlarged area.
        if (!item.graphic->raycastTarget || !item.clip.Contains(screen)) {
            continue;
        }
        Affine2 toLocal;
        if (!item.toScreen.Invert(toLocal)) {
            continue;
        }
        Vec2 local = toLocal.Apply(screen);
        if (item.rect.Contains(local)) {
            // An exact hit on something that does not react, such as a plain background, gives way
            // to the enlarged item found above it.
            if (grown != nullptr && !ReactsToPointers(item.graphic->gameObject())) {
                return grown->graphic;
            }
            return item.graphic;
        }
        if (item.selectable == nullptr || minimumHitSize <= 0) {
            continue;
        }
        Vec2 perUnit = item.toScreen.AxisScale();
        if (perUnit.x <= 0 || perUnit.y <= 0) {
            continue;
        }
        // The minimum is in canvas units, turned here into the item's local units. With a minimum
        // of 40, a canvas scale of 2 and 2 pixels per unit, wantW is 40, and a rectangle 30 wide
        // at x 100 grows to start at 95.
        float wantW = minimumHitSize * item.canvasScale / perUnit.x;
        float wantH = minimumHitSize * item.canvasScale / perUnit.y;
        Rect area = item.rect;
        if (area.width < wantW) {
            area.x -= (wantW - area.width) * 0.5f;
            area.width = wantW;
        }
        if (area.height < wantH) {
            area.y -= (wantH - area.height) * 0.5f;
            area.height = wantH;
        }
        if (!area.Contains(local)) {
            continue;
        }
        // Zero between the two edges, otherwise the gap to the nearer one. Scaling to pixels makes
        // items of different scales comparable: 10 units past the edge at 2 pixels per unit count
        // as 20.
        float dx = std::max({item.rect.x - local.x, 0.0f, local.x - item.rect.xMax()}) * perUnit.x;
        float dy = std::max({item.rect.y - local.y, 0.0f, local.y - item.rect.yMax()}) * perUnit.y;
        float distance = std::hypot(dx, dy);
        // Strictly less, so at equal distance the item drawn on top, met first, stays.
        if (distance < grownDistance) {
            grownDistance = distance;
            grown = &item;
        }
    }
    return grown != nullptr ? grown->graphic : nullptr;
}

}  // namespace mirevo
