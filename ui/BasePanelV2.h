#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

/// A panel that pops its content in and out with a scale animation. While the hide animation runs the
/// panel still counts as shown; a Show in that time takes the content back from where it is.
class BasePanelV2 : public mirevo::Component {
public:
    using BtnEventCallBack = std::function<void()>;

    /// Called when a hide animation has ended.
    BtnEventCallBack panelHideEvent;
    /// The visible root, activated and deactivated.
    mirevo::Handle<mirevo::RectTransform> mainRoot;
    /// The content under mainRoot whose scale is animated.
    mirevo::Handle<mirevo::RectTransform> aniRoot;
    /// Wired by the subclass.
    mirevo::Handle<mirevo::Button> btnClose;
    /// Optional full-screen button behind the content; enabled only while the panel is shown, wired by
    /// the subclass.
    mirevo::Handle<mirevo::Button> bgClose;
    /// The scale animation running or run last.
    mirevo::Tween tw;

    void Start() override { Init(); }

    /// Wires the buttons, then collapses the content.
    virtual void Init();
    virtual void BtnEvent() {}
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();

    void SetAsFirst();
    void SetAsLast();
    /// mainRoot's own active flag: true until a hide animation has ended.
    bool IsShow() const;
    mirevo::RectTransform* CurRectTransform();
    /// Seconds of the show and of the hide animation.
    float AniDurTime() const { return aniDurTime; }
    void SetAniDurTime(float seconds) { aniDurTime = seconds; }

private:
    mirevo::Handle<mirevo::RectTransform> curRectTransform;
    float aniDurTime = 0.3f;
};
