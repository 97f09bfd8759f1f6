#pragma once

namespace mirevo {

class Engine;

/// A service that takes part in the frame (input, physics, tweens, rendering). The engine calls each
/// stage of every system in the order the systems were added; see Engine::Frame for the stage order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPlatformEvents(Engine&) {}
    virtual void OnPointerEvents(Engine&) {}
    /// One fixed step of `seconds`; collision callbacks are dispatched before it returns.
    virtual void OnFixedStep(Engine&, float /*seconds*/) {}
    virtual void OnTweens(Engine&, float /*deltaSeconds*/) {}
    virtual void OnEndOfFrame(Engine&) {}
    virtual void OnRender(Engine&) {}
};

}  // namespace mirevo
