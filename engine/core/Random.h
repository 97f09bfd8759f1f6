#pragma once

#include <cstdint>
#include <random>

namespace mirevo {

/// The game's one source of chance, seeded so a headless run with the same seed plays the same.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    /// A whole number from `minInclusive` to `maxExclusive` - 1.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    float Value01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace mirevo
