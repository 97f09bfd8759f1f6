#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTextures.h"

namespace mirevo {

class Canvas;
class Engine;
class Graphic;
class RectTransform;
class SceneObject;
class Selectable;

/// Everything the UI keeps for the life of the engine: the enabled canvases, the rectangles found for
/// objects, the UI's own textures, and the result of the last layout pass (what is drawn where, in order),
/// which drawing and pointer raycasts both read. It is a component on an object of the persistent scene,
/// made on first use, so canvases can be built before or without the UI's engine systems.
class UiWorld : public Component {
public:
    static constexpr const char* kObjectName = "UiWorld";

    static UiWorld& Of(Engine& engine);
    /// None if nothing has asked for it yet.
    static UiWorld* Find(Engine& engine);

    /// One graphic as the last layout pass left it.
    struct Item {
        Graphic* graphic = nullptr;
        Affine2 toScreen;  // local space → output pixels, y up
        Rect rect;         // in local space
        ScreenBox clip;    // drawing and hits stay inside
        float canvasScale = 1;
        /// The interactable selectable on the same object, if any: its hit area may be grown.
        Selectable* selectable = nullptr;
    };

    /// Places every rectangle of the enabled canvases for an output of width × height pixels, top-down
    /// in sibling order, runs the layout groups and lists the graphics to draw.
    void Layout(int width, int height);
    /// The same at the render world's output size.
    void Layout();
    /// In draw order, bottom first. The pointers are valid until objects are next destroyed: lay out
    /// again before reading them after a frame's end or a scene change.
    const std::vector<Item>& items() const { return items_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    /// The topmost graphic that is a raycast target at `screen` (output pixels, y up), inside its clip.
    /// A point on no graphic's own rectangle, or only on ones nothing reacts to, goes to the nearest
    /// interactable selectable drawn above them whose area, grown to at least minimumHitSize canvas units
    /// each way about its centre, holds it. None when nothing is hit.
    Graphic* Raycast(Vec2 screen, float minimumHitSize) const;

    /// The object's rectangle, if it has one; found once and remembered while the object lives.
    RectTransform* RectOf(SceneObject& object);

    UiTextures& textures() { return textures_; }

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    uint64_t NextCanvasSerial() { return ++canvasSerial_; }

private:
    struct RectSlot {
        uint32_t generation = 0;
        RectTransform* rect = nullptr;
    };

    void Visit(RectTransform& node, const Rect& parent, const Affine2& parentToScreen, ScreenBox clip,
               float canvasScale);
    /// Whether the object or one of its parents is an interactable selectable.
    bool ReactsToPointers(SceneObject& object) const;

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    uint64_t canvasSerial_ = 0;
    std::vector<RectSlot> rects_;  // by the object's handle index
    std::vector<Item> items_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    UiTextures textures_;
};

}  // namespace mirevo
