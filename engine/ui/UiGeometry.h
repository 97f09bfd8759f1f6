#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace mirevo {

/// A rectangle in some local space, x right and y up, from its lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box on the screen in output pixels, origin bottom-left, y up.
struct ScreenBox {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    ScreenBox Intersect(const ScreenBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const ScreenBox&) const = default;
};

/// A 2D affine map (x, y) → (a·x + c·y + tx, b·x + d·y + ty): the object transforms composed from the
/// canvas down, so UI points go to screen pixels in one step.
struct Affine2 {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    /// Scale, then rotate (degrees, about z), then move: what SceneObject::TransformPoint does.
    static Affine2 Local(Vec3 position, float rotationDegrees, Vec3 scale) {
        Affine2 m;
        float cs = 1;
        float sn = 0;
        if (rotationDegrees != 0) {
            float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
        m.tx = position.x;
        m.ty = position.y;
        return m;
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// False when the map flattens the plane (a scale of 0), which has no inverse.
    bool Invert(Affine2& out) const {
        float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) {
            return false;
        }
        float k = 1.0f / det;
        out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
        return true;
    }
    /// Neither rotated nor mirrored: rectangles stay rectangles with the same corners in the same places.
    bool Upright() const { return b == 0 && c == 0 && a > 0 && d > 0; }
    /// Screen pixels per local unit along each local axis.
    Vec2 AxisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    /// The screen box around `r` mapped by this.
    ScreenBox Bounds(const Rect& r) const {
        Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.xMax(), r.yMax()}),
                     Apply({r.x, r.yMax()})};
        ScreenBox box{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const Vec2& q : p) {
            box.x0 = std::min(box.x0, q.x);
            box.y0 = std::min(box.y0, q.y);
            box.x1 = std::max(box.x1, q.x);
            box.y1 = std::max(box.y1, q.y);
        }
        return box;
    }
};

}  // namespace mirevo
