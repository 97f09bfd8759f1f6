/*
 * Steps an image through a list of sprites with a method that reschedules itself. Show starts the
 * chain, SpriteFrameAni sets one frame and books the next call, and Hide breaks the chain by
 * cancelling the booked call.
 */
#include "ui/ImageFrameAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void ImageFrameAnimation::Show() {
    if (spriteList.empty() || !imageUI) {
        engine().log().Error("ImageFrameAnimation: " + gameObject().name() +
                             " has no frames or no image to show");
        return;
    }
    imageUI->SetEnabled(true);
    SpriteFrameAni();
}

void ImageFrameAnimation::SpriteFrameAni() {
    mirevo::Image* image = imageUI.Get();
    if (image == nullptr || spriteList.empty()) {
        return;
    }
    // The index wraps here rather than after the increment, which also covers a list that has
    // become shorter: with 3 frames it reaches 3 after the last one and restarts at 0.
    if (tempIndex < 0 || tempIndex >= static_cast<int>(spriteList.size())) {
        tempIndex = 0;
    }
    image->sprite = spriteList[static_cast<size_t>(tempIndex)];
    ++tempIndex;
    // The scheduler drops the call when this component is destroyed, so `this` is safe in it.
    Invoke("SpriteFrameAni", rate, [this] { SpriteFrameAni(); });
}

void ImageFrameAnimation::Hide() {
    CancelInvoke();
    if (mirevo::Image* image = imageUI.Get()) {
        image->SetEnabled(false);
    }
}
