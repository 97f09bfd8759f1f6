/*
 * Runs the game frame by frame and owns the scenes, services and component lists it works on.
 * Components enter the lists through RegisterComponent and leave through ComponentDestroyed, which
 * only blanks their entries; Flush closes the gaps near the end of the frame. Frame calls the
 * systems stage by stage, with the component hooks in between, then destroys queued objects,
 * switches scenes, renders and commits preferences. Scene loads asked for inside a frame wait in
 * pendingLoad_ until that point.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"

namespace mirevo {

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : config_(std::move(config)), random_(config_.seed) {
    // The order matters: Settings is built on the Resources object, so that has to exist first.
    prefs_ = std::make_unique<PreferenceStore>(log_);
    resources_ = std::make_unique<Resources>(config_.assetsDir, log_);
    settings_ = std::make_unique<Settings>(*resources_, log_);
    platform_ = platform != nullptr ? std::move(platform) : std::make_unique<DesktopPlatform>(log_);
    // CreateScene inserts before the last element, so the persistent scene must be in the list
    // before any other scene is made.
    scenes_.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad"));
    persistent_ = scenes_.back().get();
}

Engine::~Engine() {
    // Scenes go first: their components may still talk to the systems and the store while they die.
    pendingLoad_.reset();
    while (!scenes_.empty()) {
        scenes_.pop_back();
    }
    systems_.clear();
}

Scene& Engine::CreateScene(std::string name) {
    // The persistent scene stays last, so searches see the scenes' own objects first.
    auto it = scenes_.insert(scenes_.end() - 1, std::make_unique<Scene>(*this, std::move(name)));
    if (activeScene_ == nullptr) {
        activeScene_ = it->get();
    }
    return **it;
}

void Engine::DontDestroyOnLoad(SceneObject& root) {
    if (root.parent() != nullptr || &root.scene() == persistent_) {
        return;
    }
    auto& from = root.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &root; });
    // Ownership is taken out before the erase, which would otherwise destroy the object along with
    // its list entry.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    root.SetSceneRecursive(persistent_);
    persistent_->roots_.push_back(std::move(self));
}

void Engine::LoadScene(std::string name, std::function<void(Scene&)> build) {
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{std::move(name), std::move(build)});
    if (!inFrame_) {
        ApplySceneLoad();
    }
}

void Engine::ApplySceneLoad() {
    if (pendingLoad_ == nullptr) {
        return;
    }
    // Emptied before any hook or build function runs, so a LoadScene they call during a frame is
    // stored as a new request and not lost.
    auto load = std::move(pendingLoad_);
    for (size_t i = 0; i < scenes_.size();) {
        if (scenes_[i].get() != persistent_) {
            DestroyScene(*scenes_[i]);
            scenes_.erase(scenes_.begin() + static_cast<long>(i));
        } else {
            // The index moves only past the persistent scene, because an erase shifts the next
            // scene into the current position.
            ++i;
        }
    }
    activeScene_ = nullptr;
    Scene& scene = CreateScene(load->name);
    activeScene_ = &scene;
    if (load->build) {
        load->build(scene);
    }
}

void Engine::DestroyScene(Scene& scene) {
    // The scene's objects get their OnDisable / OnDestroy before anything is freed.
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        scene.root(i).MarkDestroying();
    }
    // Collected up front so that the hooks below do not run while live_ is being walked.
    std::vector<Component*> dying;
    for (Component* c : live_) {
        if (c != nullptr && &c->gameObject().scene() == &scene) {
            dying.push_back(c);
        }
    }
    // Every OnDisable in the scene runs before the first OnDestroy. Clearing enabledCalled_
    // beforehand keeps OnDisable from running twice for one OnEnable.
    for (Component* c : dying) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (Component* c : dying) {
        // A component whose Awake never ran gets no OnDestroy either.
        if (c->awoken_) {
            c->OnDestroy();
        }
    }
    scene.roots_.clear();
}

void Engine::RegisterComponent(Component& c) {
    c.id_ = handles_.Register(&c);
    // Each component remembers its position in the lists, so ComponentDestroyed can blank its
    // entries without a search.
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    if (c.wantsUpdate_) {
        c.updateIndex_ = updaters_.size();
        updaters_.push_back(&c);
    }
    if (c.wantsLateUpdate_) {
        c.lateUpdateIndex_ = lateUpdaters_.size();
        lateUpdaters_.push_back(&c);
    }
}

void Engine::ComponentDestroyed(Component& c) {
    scheduler_.Cancel(c.id_);
    handles_.Unregister(c.id_);
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        // Blanked rather than erased, so that loops walking the list by index neither skip nor
        // repeat a neighbour.
        live_[c.liveIndex_] = nullptr;
        liveHasHoles_ = true;
    }
    if (c.updateIndex_ < updaters_.size() && updaters_[c.updateIndex_] == &c) {
        updaters_[c.updateIndex_] = nullptr;
    }
    if (c.lateUpdateIndex_ < lateUpdaters_.size() && lateUpdaters_[c.lateUpdateIndex_] == &c) {
        lateUpdaters_[c.lateUpdateIndex_] = nullptr;
    }
    ++liveEpoch_;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

void Engine::Broadcast(const std::function<void(Component&)>& call) {
    // Walks by index and reads the size anew each time: a callback may add components, which can
    // reallocate the vector, and those are then reached as well.
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c != nullptr && c->IsActiveAndEnabled()) {
            call(*c);
        }
    }
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<HandleId> batch;
        // Swapping leaves an empty queue for components enabled during these Starts; the outer
        // loop picks them up in the same call.
        batch.swap(startQueue_);
        for (HandleId id : batch) {
            auto* c = static_cast<Component*>(handles_.Resolve(id));
            if (c == nullptr) {
                continue;
            }
            // Cleared even if Start is skipped, so a component disabled in the meantime can be
            // queued again by SetEnabled.
            c->startQueued_ = false;
            if (!c->started_ && c->IsActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Engine::Frame(double deltaSeconds) {
    inFrame_ = true;
    for (auto& s : systems_) {
        s->OnPlatformEvents(*this);
    }
    // Platform events come before this check so that a paused game can still be told to resume.
    if (paused_) {
        inFrame_ = false;
        return;
    }
    double dt = clock_.BeginFrame(deltaSeconds);
    for (auto& s : systems_) {
        s->OnPointerEvents(*this);
    }
    // Runs ahead of the updates, which skip components not yet started, so a new component gets
    // its first Update in the same frame as its Start.
    RunStarts();
    // Components added during the loop wait for their Start next frame.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
        }
    }
    // The callback tells the scheduler whether a call's owner still exists.
    scheduler_.RunDue(clock_.timeAsDouble(), [this](HandleId id) { return handles_.Resolve(id) != nullptr; });

    fixedAccumulator_ += dt;
    constexpr double kStep = Clock::kFixedDeltaTime;
    // Time left over is carried to the next frame: with a step of 0.02, a delta of 0.05 would run
    // two steps and keep 0.01. The small tolerance stops rounding error from delaying a step that
    // is due.
    while (fixedAccumulator_ >= kStep - 1e-9) {
        fixedAccumulator_ -= kStep;
        for (auto& s : systems_) {
            s->OnFixedStep(*this, Clock::kFixedDeltaTime);
        }
        ++fixedSteps_;
    }
    for (auto& s : systems_) {
        s->OnTweens(*this, static_cast<float>(dt));
    }
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
    for (auto& s : systems_) {
        s->OnEndOfFrame(*this);
    }
    // Destroyed objects get their last hooks while their scene still exists; the switch follows,
    // so rendering already sees the new scene.
    Flush();
    ApplySceneLoad();
    for (auto& s : systems_) {
        s->OnRender(*this);
    }
    prefs_->Commit();
    inFrame_ = false;
}

void Engine::Flush() {
    // An OnDestroy may queue further objects, so this repeats until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        // Hooks first for the whole batch, then the frees: an OnDestroy may still look at a sibling.
        std::vector<Handle<SceneObject>> targets;
        for (SceneObject* obj : batch) {
            // Handles are used because freeing a parent also frees its children: a child in the
            // same batch then resolves to null and is skipped.
            targets.emplace_back(obj);
        }
        for (auto& h : targets) {
            if (SceneObject* obj = h.Get()) {
                std::vector<Component*> all;
                obj->CollectComponents(all);
                for (Component* c : all) {
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_) {
                        c->OnDestroy();
                    }
                }
            }
        }
        for (auto& h : targets) {
            if (SceneObject* obj = h.Get()) {
                auto& list = obj->SiblingList();
                auto it =
                    std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == obj; });
                if (it != list.end()) {
                    // The list owns the object, so this erase is what frees it.
                    list.erase(it);
                }
            }
        }
    }
    if (liveHasHoles_) {
        liveHasHoles_ = false;
        std::erase(live_, static_cast<Component*>(nullptr));
        for (size_t i = 0; i < live_.size(); ++i) {
            // Positions shift when gaps close: in [A, null, B], B moves from 2 to 1. A stale index
            // would make ComponentDestroyed miss the entry and leave a dangling pointer.
            live_[i]->liveIndex_ = i;
        }
        std::erase(updaters_, static_cast<Component*>(nullptr));
        for (size_t i = 0; i < updaters_.size(); ++i) {
            updaters_[i]->updateIndex_ = i;
        }
        std::erase(lateUpdaters_, static_cast<Component*>(nullptr));
        for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
            lateUpdaters_[i]->lateUpdateIndex_ = i;
        }
    }
}

void Engine::SetFocus(bool hasFocus) {
    Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused) {
        // Frame returns early while paused and does not reach its own commit, so pending
        // preferences are written now.
        prefs_->Commit();
    }
}

void Engine::Quit() {
    // The hooks run before the commit so that preferences they change are included in it.
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
    prefs_->Commit();
    quitRequested_ = true;
}

}  // namespace mirevo
