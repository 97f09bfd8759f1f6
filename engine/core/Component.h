#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace mirevo {

class Engine;
class SceneObject;
struct Collision2D;
class Collider2D;

/// Behaviour attached to a scene object. The engine calls the lifecycle hooks in this order:
/// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update),
/// Update / LateUpdate every frame while active and enabled, OnDisable, OnDestroy (at the end of the
/// frame in which it was destroyed). Every hook has an empty default.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not waiting to be destroyed.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Runs `fn` once, `seconds` of game time from now, under `name`. Cancelled by CancelInvoke or by
    /// this component's destruction, not by deactivation.
    void Invoke(std::string name, float seconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Called after the physics step in which this body touched another one.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    const HandleRegistry* Registry() const;
    HandleId Id() const { return id_; }
    /// Overrides OnCollisionEnter2D or OnTriggerEnter2D: physics calls only such components.
    bool receivesContacts() const { return wantsContacts_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;

    // What activation and contacts read comes first, next to the vtable pointer.
    SceneObject* object_ = nullptr;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool wantsContacts_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    HandleId id_;
    size_t liveIndex_ = 0;
    size_t updateIndex_ = SIZE_MAX;
    size_t lateUpdateIndex_ = SIZE_MAX;
};

}  // namespace mirevo
