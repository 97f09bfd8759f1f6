/*
 * Builds objects into the scene's tree and finds them by path. The scene owns the roots and every
 * object its children, so a lookup matches the first name here and hands the rest to the objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace mirevo {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Object destructors reach the engine through this scene, so they must run while it is still
    // whole.
    roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *obj;
    if (parent != nullptr) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
        // Set directly, without hooks: a new object has no components to wake yet.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(std::move(obj));
        ref.activeInHierarchy_ = true;
    }
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() == head) {
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // Names may repeat, so a root that lacks the rest of the path doesn't end the search.
            if (SceneObject* found = r->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace mirevo
