/*
 * Layout fills the world's item list in drawing order, and Draw walks it from back to front,
 * giving the painter each item's map and clip before the graphic paints.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {

void UiSystem::OnRender(Engine& engine) {
    UiWorld::Of(engine).Layout();
}

void UiSystem::Draw(RenderDevice& device) {
    UiWorld& world = UiWorld::Of(*engine_);
    world.Layout(device.width(), device.height());
    painter_.Begin(device, world.textures());
    stats_ = {};
    for (const UiWorld::Item& item : world.items()) {
        // DrawBounds is mapped to pixels to compare with the clip; graphics skipped here are not
        // counted.
        if (item.clip.Empty() ||
            !item.toScreen.Bounds(item.graphic->DrawBounds(item.rect)).Overlaps(item.clip)) {
            continue;
        }
        painter_.SetTransform(item.toScreen);
        painter_.SetClip(item.clip);
        item.graphic->Paint(painter_, item.rect);
        ++stats_.graphics;
    }
    painter_.End();
    stats_.quads = painter_.stats().quads;
    stats_.drawCalls = painter_.stats().drawCalls;
}

}  // namespace mirevo
