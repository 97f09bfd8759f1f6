#pragma once

#include <string>

#include "engine/core/Engine.h"

/// Base of the game's managers: one slot per manager type and engine.
///
/// Reading `Instance`: an empty slot takes the first active component of the type in the loaded
/// scenes; when there is none, a new object named "Singleton of <type>" is made in the active scene
/// carrying one. The slot is filled once and never emptied by the game. A manager whose object was
/// destroyed reads as an empty slot rather than a dangling one, and is found or made again.
///
/// T names itself with `static constexpr const char* kTypeName`.
template <class T>
class Singleton : public mirevo::Component {
public:
    static T& Instance(mirevo::Engine& engine) {
        mirevo::HandleId& slot = engine.SingletonSlot(mirevo::TypeSlot<T>());
        if (auto* raw = static_cast<mirevo::Component*>(engine.handles().Resolve(slot))) {
            return *static_cast<T*>(raw);
        }
        T* found = engine.FindObjectOfType<T>();
        if (found == nullptr) {
            mirevo::Scene* scene =
                engine.activeScene() != nullptr ? engine.activeScene() : &engine.persistentScene();
            mirevo::SceneObject& obj = scene->CreateObject(std::string("Singleton of ") + T::kTypeName);
            found = &obj.AddComponent<T>();
        }
        slot = found->Id();
        return *found;
    }

    /// Managers that write themselves when created; a null write is ignored (the slot is never emptied).
    static void SetInstance(mirevo::Engine& engine, T* instance) {
        if (instance != nullptr) {
            engine.SingletonSlot(mirevo::TypeSlot<T>()) = instance->Id();
        }
    }
};
