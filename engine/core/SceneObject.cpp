/*
 * Runs the life of the object tree: waking and silencing components, moving objects between
 * owners, marking them for destruction and working out world transforms. Attach and
 * UpdateActiveInHierarchy wake components by the same steps: Awake once, OnEnable while active,
 * then an entry in the engine's start queue. World transforms aren't stored but computed up the
 * parent chain, so moving an object moves its subtree with no further work.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace mirevo {

namespace {

// Turns `v` counterclockwise about z: (1, 0) at 90 degrees becomes (0, 1), up to rounding. The
// zero case returns `v` exactly and spares unrotated objects the trigonometry.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) {
        return v;
    }
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Gives 0 for a zero divisor, where plain division would put an infinity or NaN into a transform.
// A coordinate flattened by a zero scale can't be recovered.
float SafeDivide(float a, float b) {
    return b != 0 ? a / b : 0;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    id_ = scene.engine().handles().Register(this);
}

SceneObject::~SceneObject() {
    // Children first, so every handle into the subtree reads none before this one does.
    children_.clear();
    Engine& e = engine();
    // The engine hears of each component while all of this object's components still exist; only
    // then are they freed, and the object's own handle goes last.
    for (auto& c : components_) {
        e.ComponentDestroyed(*c);
    }
    components_.clear();
    e.handles().Unregister(id_);
}

Engine& SceneObject::engine() const {
    return scene_->engine();
}

const HandleRegistry* SceneObject::Registry() const {
    return &scene_->engine().handles();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // A component added to a doomed object takes over the mark, so neither this method nor a later
    // activation wakes it.
    c.destroying_ = destroying_;
    components_.push_back(std::move(component));
    engine().RegisterComponent(c);
    if (!activeInHierarchy_ || destroying_) {
        return;
    }
    // The flag goes up before its hook, so a hook that toggles the object can't make Awake run
    // twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have switched the object off, and then OnEnable must wait; if it went off and on
    // again, UpdateActiveInHierarchy has called OnEnable already.
    if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    if (!c.startQueued_) {
        c.startQueued_ = true;
        // Queued by id, not by pointer, so the entry doesn't dangle if the component dies first.
        engine().startQueue_.push_back(c.id_);
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes, and no hook runs until the
    // parent wakes.
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The flags below derive from this one, so no change here means none further down.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    Engine& e = engine();
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) {
            continue;
        }
        if (now) {
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Reads the member again instead of `now`, as Awake may have deactivated the object.
            if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_) {
                c.enabledCalled_ = true;
                c.OnEnable();
            }
            if (!c.started_ && !c.startQueued_) {
                c.startQueued_ = true;
                e.startQueue_.push_back(c.id_);
            }
        } else if (c.enabledCalled_) {
            // Reached only after an OnEnable, which keeps the two hooks in pairs.
            c.enabledCalled_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        // Passes the current flag, not `now`, as a hook above may have changed it.
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void SceneObject::Destroy() {
    if (destroying_) {
        return;
    }
    // Marks the whole subtree, so a later Destroy on a descendant returns early instead of
    // queueing an object that goes with its parent.
    MarkDestroying();
    engine().destroyQueue_.push_back(this);
}

void SceneObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) {
        c->destroying_ = true;
    }
    for (auto& child : children_) {
        child->MarkDestroying();
    }
}

void SceneObject::CollectComponents(std::vector<Component*>& out) const {
    for (const auto& c : components_) {
        out.push_back(c.get());
    }
    for (const auto& child : children_) {
        child->CollectComponents(out);
    }
}

// The list whose unique_ptr owns this object. It is picked by parent_ and scene_, so SetParent
// must take the old list before it changes either.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // World values are read while the old parent chain still applies.
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    float worldRot = rotation();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing an entry that still held the object would destroy it
    // and its subtree.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    Scene* target = parent != nullptr ? parent->scene_ : scene_;
    if (target != scene_) {
        SetSceneRecursive(target);
    }
    SiblingList().push_back(std::move(self));

    if (worldPositionStays) {
        SetPosition(worldPos);
        Vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5; likewise a
        // world rotation of 90 under a parent turned by 30 gives 60.
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        localRotation_ = worldRot - (parent_ != nullptr ? parent_->rotation() : 0.0f);
    }
    // Hooks run last, when the object is fully in its new place, and only if the move changed its
    // effective state.
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

int SceneObject::siblingIndex() const {
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = siblingIndex();
    // In a list of 4, INT32_MAX becomes 3 and -5 becomes 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) {
        return;
    }
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // `to` is the final index, counted after the removal: moving A to 2 in A B C D leaves B C D,
    // then B C A D.
    list.insert(list.begin() + to, std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    // Also ends a path with a trailing slash: "Top/" leaves an empty rest and finds nothing.
    if (path.empty()) {
        return nullptr;
    }
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            if (SceneObject* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

// Multiplies axis by axis and ignores rotation, so below a turned parent with uneven scale the
// result is only approximate.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

float SceneObject::rotation() const {
    float r = localRotation_;
    for (SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        r += p->localRotation_;
    }
    return r;
}

// Scales, rotates, moves, then lets the parent do the same. With scale 2, rotation 90 and position
// (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, then at each level position,
// rotation and scale.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vec3 SceneObject::position() const {
    // localPosition_ is already in the parent's space, so the object's own rotation and scale play
    // no part.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

}  // namespace mirevo
