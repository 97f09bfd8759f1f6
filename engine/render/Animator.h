#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace mirevo {

class SceneObject;
class SpriteRenderer;

struct ScaleKey {
    float time = 0;  // seconds from the state's start
    Vec3 scale{1, 1, 1};
};

struct ColorKey {
    float time = 0;
    Color color;
};

/// Animates one object of the animator's subtree: its local scale and its sprite renderer's colour,
/// each interpolated linearly between keys and held before the first and after the last.
struct AnimationTrack {
    /// A path of child names from the animator's object ("Screen"); empty for the object itself.
    std::string path;
    std::vector<ScaleKey> scale;
    std::vector<ColorKey> color;
};

/// A named animation, built in code by the scene.
struct AnimatorState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

/// Plays one state at a time on one layer. A state that does not loop stops on its last pose and
/// leaves the objects alone from then on.
class Animator : public Component {
public:
    /// The hash Play takes for a state's name; never 0, which means "the current state".
    static int StringToHash(std::string_view name);

    /// The first state added is the default one. Returns the hash of its name.
    int AddState(AnimatorState state);
    /// Restarts a state at `normalizedTime` (0..1 of its length). Hash 0 is the current state, or the
    /// default one before anything played. Only layer 0 exists (-1 means it too); an unknown state or
    /// layer is logged and ignored.
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);

    bool isPlaying() const { return playing_; }
    /// 0 before anything played.
    int currentStateHash() const;
    float normalizedTime() const;

    void Update() override;

private:
    struct Target {
        Handle<SceneObject> object;
        Handle<SpriteRenderer> sprite;
    };
    struct State {
        AnimatorState def;
        int hash = 0;
    };

    void Apply();

    std::vector<State> states_;
    std::vector<Target> targets_;  // one per track of the current state
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace mirevo
