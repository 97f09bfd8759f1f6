#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "services/Act.h"
#include "ui/UITweener.h"

/// A leaf of the action sequencer that animates a UI rectangle: each Play() adds a fresh tween
/// component to the target's object (earlier ones stay), and the tween's end finishes the act.
class UIAct : public Act {
public:
    void SetEaseType(mirevo::Ease _easeType) { easeType = _easeType; }
    void SetLoopStyle(LoopStyle _loopStyle) { loopStyle = _loopStyle; }

    /// Copied into every tween this act starts.
    mirevo::Ease easeType = mirevo::Ease::Linear;
    /// Only Once tweens end, so an act that loops never finishes.
    LoopStyle loopStyle = LoopStyle::Once;

protected:
    using Act::Act;

    /// A new T on the target's object with this act's ease, loop style and `duration`, whose end
    /// finishes this act; none (logged) once the target is gone.
    template <class T>
    T* AddTween(mirevo::RectTransform* target, float duration) {
        if (target == nullptr) {
            LogMissingTarget();
            return nullptr;
        }
        T& tween = target->gameObject().AddComponent<T>();
        tween.easeType = easeType;
        tween.loopStyle = loopStyle;
        tween.duration = duration;
        tween.onFinished.AddListener(Finisher());
        return &tween;
    }
    /// Leaves the tween where it is, switched off.
    static void DisableTween(UITweener* tween);
    /// Makes the tween inert for good: switched off and deaf. The engine cannot take a single component
    /// off an object, so it stays there until the object goes.
    static void DiscardTween(UITweener* tween);

private:
    void LogMissingTarget() const;
};
