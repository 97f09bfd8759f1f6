/*
 * Shows a pooled text at a point and returns it to ZymPool when its shrink tween completes.
 * ShowTextCoin only adds colour and anchor before handing over to ShowText.
 */
#include "game/FlyText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/MirevoTool.h"
#include "game/ZymPool.h"

void FlyText::ShowTextCoin(std::string_view content, mirevo::Vec3 pos, mirevo::TextAnchor ta) {
    if (auto* mesh = text.Get()) {
        mesh->color = MirevoTool::Instance(engine()).colorGold;
        mesh->anchor = ta;
    }
    ShowText(content, pos);
}

void FlyText::ShowText(std::string_view content, mirevo::Vec3 pos) {
    if (auto* mesh = text.Get()) {
        mesh->text.assign(content);
    }
    mirevo::SceneObject& obj = gameObject();
    obj.SetPosition(pos);
    // The previous showing ended at scale zero, so a reused text has to be restored to full size
    // first.
    obj.SetLocalScale({1, 1, 1});
    // The callback holds only a handle, small enough for std::function to keep without allocating.
    mirevo::Handle<FlyText> self(this);
    mirevo::TweenScale(engine(), obj, {0, 0, 0}, kShrinkSeconds).SetDelay(kShrinkDelay).OnComplete([self] {
        // A text destroyed before the tween ends is no longer found through the handle and is not
        // recycled.
        if (FlyText* text = self.Get()) {
            ZymPool::Instance(text->engine()).RecycleFlyText(self);
        }
    });
}
