#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiPainter.h"

namespace mirevo {

/// The textures the UI makes for itself: a white one for plain rectangles and the caret, and a grey copy
/// of every texture that a greyed image draws from, made on first use and made again when its source
/// changes (an atlas page that gained a picture).
class UiTextures {
public:
    UiTextures();
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    /// Opaque white, for flat colours: draw it with Solid's texture coordinates.
    const Texture& white() const { return *white_; }
    /// A quad of flat colour over a local rectangle, from the middle of the white texture (a texture area
    /// of its own, as devices scale pictures from their source rectangle).
    static UiQuad Solid(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1, y1, 0.25f, 0.25f, 0.75f, 0.75f};
    }
    /// `source` with each pixel's colour replaced by its luminance, alpha kept. `source` itself if no copy
    /// can be made.
    const Texture& Grey(const Texture& source);

    /// The luminance weights of the grey copies, for greying a colour the same way.
    static Color Greyed(Color c);

private:
    struct GreyCopy {
        std::unique_ptr<Texture> texture;
        uint32_t sourceVersion = 0;
    };

    std::unique_ptr<Texture> white_;
    std::unordered_map<uint32_t, GreyCopy> grey_;  // by the source's serial
};

}  // namespace mirevo
