/*
 * Switches a component on and off and hands its delayed calls to the engine's scheduler.
 * SetEnabled drives OnEnable and OnDisable and queues Start, while the Invoke family files each
 * call under the component's handle id.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace mirevo {

Engine& Component::engine() const {
    return object_->engine();
}

const HandleRegistry* Component::Registry() const {
    return &object_->engine().handles();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On an inactive object only the flag changes: no hook runs and no Start is queued.
    if (!object_->activeInHierarchy() || destroying_) {
        return;
    }
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        // Start is queued rather than run here; the two flags keep it from being queued twice or
        // run again.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            engine().startQueue_.push_back(id_);
        }
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_->activeInHierarchy();
}

void Component::Invoke(std::string name, float seconds, std::function<void()> fn) {
    Engine& e = engine();
    e.scheduler().Schedule(id_, std::move(name), e.clock().timeAsDouble() + seconds, std::move(fn));
}

void Component::CancelInvoke() {
    engine().scheduler().Cancel(id_);
}

void Component::CancelInvoke(std::string_view name) {
    engine().scheduler().Cancel(id_, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().scheduler().IsScheduled(id_, name);
}

}  // namespace mirevo
