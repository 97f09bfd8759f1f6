/*
 * Two- and three-component float vectors with sums, scaling, length and normalisation; equality
 * compares the components exactly, without a tolerance.
 */
#pragma once

#include <cmath>

namespace mirevo {

struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// A vector of length 0.00001 or less normalises to (0, 0).
    Vec2 Normalized() const {
        // (3, 4) has length 5 and becomes (0.6, 0.8); a NaN length fails the comparison and also
        // gives (0, 0).
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        float m = Magnitude();
        // Uses the same 0.00001 cut-off as Vec2, so a zero vector comes back as zero instead of
        // being divided by 0.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    Vec2 XY() const { return {x, y}; }
};

}  // namespace mirevo
