#pragma once

/// The terminal skills' effects, each written by the skill of its kind.
struct SkillEffectData {
    float speedAdd = 0;       ///< employee speed factor − 1
    float bugValueAdd = 0;    ///< bug value factor − 1
    float offlineReward = 0;  ///< extra share of offline income
    int clickCount = 0;       ///< extra bugs per tap
    int speedTimeAdd = 0;     ///< seconds added to each speed boost bought with a video
    int bugValueTimeAdd = 0;  ///< seconds added to each value boost bought with a video
};
