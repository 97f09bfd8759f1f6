#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace mirevo {

/// A template of an object tree (a "prefab"): each Instantiate builds a fresh copy. The copy's root is
/// built inactive, so its components wake only once the caller has placed and activated it.
class ObjectTemplate {
public:
    using Build = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }

    /// A new inactive root named after the template, under `parent` (or a root of `scene`).
    SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr) const {
        SceneObject& root = scene.CreateObject(name_, parent);
        root.SetActive(false);
        if (build_) {
            build_(root);
        }
        return root;
    }

private:
    std::string name_;
    Build build_;
};

}  // namespace mirevo
