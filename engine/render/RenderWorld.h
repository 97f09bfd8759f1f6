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
    static constexpr size_t kShedAtLeast = 1024;

    ~RenderWorld() override;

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

    /// Renderers that have been active and still exist, in no particular order: those active now say
    /// so with drawn(). A renderer keeps its place while it is inactive, so pooled objects going in and
    /// out of use touch only themselves; the list sheds the inactive ones when they are half of it.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    /// The renderer became active or inactive.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// The renderer is being destroyed.
    void Forget(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    bool fontTried_ = false;
    int outputWidth_ = kDefaultWidth;
    int outputHeight_ = kDefaultHeight;
    void ShedInactive();

    std::vector<Renderer*> renderers_;
    size_t inactive_ = 0;
    std::vector<Handle<Camera>> cameras_;
    uint32_t nextDrawSerial_ = 0;
};

}  // namespace mirevo
