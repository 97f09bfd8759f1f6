/*
 * Plays keyframed scale and colour tracks on an object and its descendants. Play picks a state by
 * name hash, looks up the objects its tracks drive and poses them; Update then advances time_ by
 * the clock's delta and poses them again through Apply. targets_ runs parallel to the current
 * state's tracks, so current_ and targets_ must change together, as they do in Play.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace mirevo {

namespace {

// Needs at least one key, sorted by time. With keys 1 at 0 s and 3 at 2 s, time 0.5 gives a
// fraction of 0.25 and so 1.5.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value Key::*value, Lerp lerp) {
    if (time <= keys.front().time) {
        return keys.front().*value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Strictly less, so where two later keys share a time the value jumps to the second one at
        // that moment.
        if (time < b.time) {
            const Key& a = keys[i - 1];
            float span = b.time - a.time;
            return lerp(a.*value, b.*value, span > 0 ? (time - a.time) / span : 1.0f);
        }
    }
    return keys.back().*value;
}

Vec3 LerpVec3(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    int hash = static_cast<int>(h);
    return hash != 0 ? hash : 1;
}

int Animator::AddState(AnimatorState state) {
    // Taken before the move below, which may leave the name empty.
    int hash = StringToHash(state.name);
    states_.push_back({std::move(state), hash});
    return hash;
}

int Animator::currentStateHash() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].hash : 0;
}

float Animator::normalizedTime() const {
    if (current_ < 0) {
        return 0;
    }
    float length = states_[static_cast<size_t>(current_)].def.length;
    // A state without length counts as finished, which also avoids dividing by zero.
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        engine().log().Error("Animator on " + gameObject().name() + " has no layer " + std::to_string(layer));
        return;
    }
    int index = -1;
    if (stateNameHash == 0) {
        index = current_ >= 0 ? current_ : (states_.empty() ? -1 : 0);
    } else {
        for (size_t i = 0; i < states_.size(); ++i) {
            // The first match wins, so a second state added under the same name is not reached by
            // its hash.
            if (states_[i].hash == stateNameHash) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    if (index < 0) {
        engine().log().Error("Animator on " + gameObject().name() + " has no state " +
                             std::to_string(stateNameHash));
        return;
    }
    current_ = index;
    const AnimatorState& state = states_[static_cast<size_t>(index)].def;
    targets_.clear();
    for (const AnimationTrack& track : state.tracks) {
        SceneObject* object = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        Target target;
        target.object = object;
        target.sprite = object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
        // Pushed even when the path finds no object, to keep the indexes in step with the tracks.
        // Paths are resolved only here, so an object added later is picked up at the next Play.
        targets_.push_back(target);
    }
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * state.length;
    playing_ = true;
    // Poses at once, so the old pose does not stay until the next Update.
    Apply();
}

void Animator::Update() {
    if (!playing_) {
        return;
    }
    const AnimatorState& state = states_[static_cast<size_t>(current_)].def;
    time_ += engine().clock().deltaTime();
    if (time_ >= state.length) {
        if (state.loop && state.length > 0) {
            // Keeps the overshoot so the loop does not drift: 2.1 s in a 2 s state goes on at 0.1
            // s. A looping state of length 0 takes the other branch, as fmod by zero gives NaN.
            time_ = std::fmod(time_, state.length);
        } else {
            time_ = state.length;
            // Apply still runs once after this, at exactly the state's length, so the last pose is
            // reached even when a frame overshoots it.
            playing_ = false;
        }
    }
    Apply();
}

void Animator::Apply() {
    const AnimatorState& state = states_[static_cast<size_t>(current_)].def;
    for (size_t i = 0; i < state.tracks.size() && i < targets_.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        // An empty key list leaves that property untouched, and Sample could not read a first key
        // from it.
        if (SceneObject* object = targets_[i].object.Get(); object != nullptr && !track.scale.empty()) {
            object->SetLocalScale(Sample(track.scale, time_, &ScaleKey::scale, LerpVec3));
        }
        if (SpriteRenderer* sprite = targets_[i].sprite.Get(); sprite != nullptr && !track.color.empty()) {
            sprite->color = Sample(track.color, time_, &ColorKey::color, Color::Lerp);
        }
    }
}

}  // namespace mirevo
