#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

/// A panel that shows and hides at once by activating one root object under it. The panel's own
/// object stays active, so its wiring runs once, at the first frame it is in the scene.
class BasePanelUI : public mirevo::Component {
public:
    using BtnEventCallBack = std::function<void()>;

    /// Called after every hide until Show(onHideCallBack) replaces it.
    BtnEventCallBack panelHideEvent;
    /// The visible root: what Show activates and Hide deactivates.
    mirevo::Handle<mirevo::RectTransform> rootRect;
    /// Optional; wired to Hide.
    mirevo::Handle<mirevo::Button> closeBtn;

    void Start() override { Init(); }

    virtual void Init();
    /// Adds the close button's listener; overrides that keep the close button call this first.
    virtual void BtnEvent();
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    /// Hides, then calls panelHideEvent, also when already hidden.
    virtual void Hide();
    /// Hides without panelHideEvent and releases the panel.
    virtual void OnClose();
    /// Destroys the panel's own object.
    virtual void OnRealse();

    void SetAsFirst();
    /// The last sibling draws on top.
    void SetAsLast();
    /// The root's own active flag, whatever its parents are.
    bool IsShow() const;
    /// The rectangle of the panel's own object, found once.
    mirevo::RectTransform* CurRectTransform();

private:
    mirevo::Handle<mirevo::RectTransform> curRectTransform;
};
