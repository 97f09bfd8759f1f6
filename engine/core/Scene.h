#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace mirevo {

/// A loaded scene: owns its root objects in sibling order.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    /// A new active root object (or a child of `parent`).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    size_t rootCount() const { return roots_.size(); }
    SceneObject& root(size_t index) const { return *roots_[index]; }
    /// A root by name, or a descendant by a path whose first name is a root's.
    SceneObject* Find(std::string_view path) const;

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& r : roots_) {
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Engine;

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace mirevo
