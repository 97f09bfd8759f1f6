#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectSlab.h"

namespace mirevo {

class Scene;

/// A node of the scene: name, tag, active flag, transform, components and children, all owned here.
class alignas(64) SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    static void* operator new(size_t size) { return ObjectSlab::Allocate(size); }
    static void operator delete(void* block) noexcept { ObjectSlab::Free(block); }
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// The render layer (0 to 31; 0 "Default", 5 "UI"), which cameras and masks select by bit.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation changes call OnEnable / OnDisable (and a first Awake) on the whole subtree at once.
    void SetActive(bool active);

    /// Waits for the end of the frame; until then the object still exists, afterwards its handles read none.
    void Destroy();
    bool IsDestroying() const { return destroying_; }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    SceneObject* parent() const { return parent_; }
    /// Moves this object under `parent` (none: a root of its scene). With `worldPositionStays` the world
    /// position and scale are kept, otherwise the local ones.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t index) const { return *children_[index]; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    /// A descendant by a path of names joined by '/', e.g. "Top/Gold/Text".
    SceneObject* Find(std::string_view path) const;
    SceneObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Only components that override Update or LateUpdate join those loops: a board of bugs that
        // never update costs the frame nothing.
        component->wantsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        component->wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        component->wantsContacts_ =
            !std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)> ||
            !std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
        Attach(std::move(component));
        return ref;
    }
    /// The first component that is a T (or derives from it), in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) {
                out.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Transform. Rotation is about z, in degrees; the game is 2D.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    const HandleRegistry* Registry() const;
    HandleId Id() const { return id_; }

    /// Starts fetching what SetActive reads, for callers that know which objects they activate next.
    /// The data is a chain (the object, its list of components, the components) and a link can only be
    /// fetched once the one before has arrived: `link` 0, 1 or 2, called for an object a few moments
    /// apart.
    void Prefetch(int link) const {
        if (link == 0) {
            __builtin_prefetch(this);
            __builtin_prefetch(&components_);
        } else if (link == 1) {
            __builtin_prefetch(components_.data());
        } else {
            for (const auto& c : components_) {
                __builtin_prefetch(c.get());
            }
        }
    }

private:
    friend class Scene;
    friend class Engine;
    SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkDestroying();
    /// Every component of the subtree, those being destroyed included.
    void CollectComponents(std::vector<Component*>& out) const;
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

    // The transform, the parent and the active flags lead, in the object's first cache line: physics
    // reads and writes them for thousands of bodies every step, and contacts check the flags.
    SceneObject* parent_ = nullptr;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    HandleId id_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace mirevo
