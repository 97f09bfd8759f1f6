#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteLibrary.h"

namespace mirevo {

class Camera;
class Engine;
class Renderer;

/// Everything the world's drawing needs that lives as long as the engine: the sprite library, the
/// glyph atlas, the renderers and cameras that are active, and the output size cameras convert with.
/// It is a component on an object of the persistent scene, made on first use, so game code can load
/// sprites and place cameras whether or not a render system was added, and before it was.
class RenderWorld : public Component {
public:
    static constexpr const char* kObjectName = "RenderWorld";
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static RenderWorld& Of(Engine& engine);
    /// None if nothing has asked for it yet.
    static RenderWorld* Find(Engine& engine);

    SpriteLibrary& sprites();
    /// The game font's atlas, opened on first use; none if no font could be opened (logged once).
    GlyphAtlas* glyphs();

    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    void SetOutputSize(int width, int height);

    Camera* mainCamera() const;

    struct Entry {
        Renderer* renderer;
        HandleId id;
    };
    /// Active renderers in no particular order; entries whose id no longer resolves are gone.
    const std::vector<Entry>& renderers() const { return renderers_; }

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    bool fontTried_ = false;
    int outputWidth_ = kDefaultWidth;
    int outputHeight_ = kDefaultHeight;
    std::vector<Entry> renderers_;
    std::vector<Handle<Camera>> cameras_;
    uint32_t nextDrawSerial_ = 0;
};

}  // namespace mirevo
