#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace mirevo {

class Graphic;
class RectTransform;

/// The base of the widgets a pointer works (button, toggle, slider, input field): whether it can be used,
/// and the tint its target graphic takes for each state. An interactable selectable's hit area is grown
/// to the event system's minimum hit size, so small buttons are easy to touch.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        /// Seconds of game time a change of tint takes.
        float fadeDuration = 0.1f;
    };

    /// What the tint goes to; the graphic on the same object unless set.
    Handle<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    /// A selectable that is not interactable ignores pointers (it still blocks them) and shows `disabled`.
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }
    State state() const;

    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    Selectable() = default;
    bool pointerInside() const { return pointerInside_; }
    bool pointerDown() const { return pointerDown_; }
    /// Moves the target's tint towards the current state's colour (at once with `instant`).
    void ApplyTransition(bool instant);

private:
    Graphic* Target();

    RectTransform* rect_ = nullptr;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0;
    bool fading_ = false;
};

}  // namespace mirevo
