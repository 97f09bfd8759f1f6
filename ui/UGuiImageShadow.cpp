/*
 * Builds a second image object that trails the first. Start finds the image and calls InitShadow,
 * which copies its look once; from then on LateUpdate repeats only UpdateShadow, so a later change
 * of the image's sprite, size or type does not reach the shadow.
 */
#include "ui/UGuiImageShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void UGuiImageShadow::Start() {
    curImage = GetComponent<mirevo::Image>();
    if (!curImage) {
        engine().log().Error("UGuiImageShadow: " + gameObject().name() + " has no image");
        return;
    }
    InitShadow();
}

void UGuiImageShadow::InitShadow() {
    mirevo::Image* image = curImage.Get();
    if (image == nullptr) {
        return;
    }
    mirevo::SceneObject& source = image->gameObject();
    mirevo::SceneObject& object =
        source.scene().CreateObject(gameObject().name() + "_shadow", source.parent());
    auto& shadow = object.AddComponent<mirevo::Image>();
    shadow.sprite = image->sprite;
    shadow.type = image->type;
    shadow.color = shadowColor;
    // The image's own rectangle is not a target: the shadow only shows.
    shadow.raycastTarget = false;
    // Takes the resolved size, because a size delta depends on the anchors and the new object need
    // not share the image's.
    shadow.rectTransform().SetSizeDelta(image->rectTransform().rect().size());
    // Set before UpdateShadow, which returns early without this handle.
    shadowImage = &shadow;
    UpdateShadow();
    object.SetSiblingIndex(0);
}

void UGuiImageShadow::UpdateShadow() {
    mirevo::Image* shadow = shadowImage.Get();
    mirevo::Image* image = curImage.Get();
    if (shadow == nullptr || image == nullptr) {
        return;
    }
    mirevo::SceneObject& source = image->gameObject();
    mirevo::SceneObject& object = shadow->gameObject();
    object.SetLocalRotation(source.localRotation());
    object.SetLocalScale(source.localScale());
    // With the default offset, an image at (100, 50, 0) has its shadow at (103, 53, 0).
    object.SetPosition(source.position() + offset);
}

void UGuiImageShadow::OnDestroy() {
    engine().log().Info("Script was destroyed");
    if (mirevo::Image* shadow = shadowImage.Get()) {
        // The shadow is a sibling of the image, not a child, so it does not go with the image's
        // object by itself.
        shadow->gameObject().Destroy();
    }
}
