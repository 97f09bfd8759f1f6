#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// A flip-book on an image: shows the frames in order, one every `rate` seconds, over and over.
class ImageFrameAnimation : public mirevo::Component {
public:
    mirevo::Handle<mirevo::Image> imageUI;
    /// The frames in order; at least one is needed to show anything.
    std::vector<const mirevo::Sprite*> spriteList;
    /// The frame shown next.
    int tempIndex = 0;
    /// Seconds per frame.
    float rate = 0.04f;

    /// Enables the image and carries on from the frame where the last Hide() stopped. Without frames
    /// it refuses (logged) and shows nothing.
    void Show();
    /// Shows the next frame (wrapping after the last) and schedules itself again after `rate`.
    void SpriteFrameAni();
    /// Cancels every pending invocation of this component and disables the image.
    void Hide();
};
