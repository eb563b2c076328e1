/*
 * Defines plain value types for vectors and colours, with helpers that compare, move and blend
 * them. Vec2 converts to Vec3 with depth 0, and the flat MoveTowards relies on that to reuse the
 * Vec3 version. The equality operators compare exactly, while SamePosition allows a small
 * tolerance.
 */
#pragma once
// Small vector maths for the plane the game lives in (depth kept for positions and scales).
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Positions count as equal below this squared distance.
inline constexpr float kPositionEpsilonSqr = 1e-10f;

// Comparing squares saves the root; the limit of 1e-10 is a distance of 1e-5.
inline bool SamePosition(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < kPositionEpsilonSqr; }

// A straight step toward target of at most maxDelta; lands exactly on target, never overshoots.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.magnitude();
    // The zero test matters for a negative maxDelta, where a distance of 0 would otherwise reach
    // the division below.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From (0, 0) to (3, 4) with maxDelta 2, dist is 5 and the step is d * 0.4 = (1.2, 1.6).
    return current + d * (maxDelta / dist);
}

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    return MoveTowards(Vec3(current), Vec3(target), maxDelta).xy();
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }

}  // namespace engine
