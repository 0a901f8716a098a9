/*
 * Provides plane geometry and colour arithmetic: small float helpers, boxes, affine maps and RGBA
 * colours. Angles go in and out in degrees and meet radians only at the trigonometric calls. A
 * Rect passes through an Affine as a box, and maps are chained by multiplication, the right-hand
 * one acting first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// From `a` at 0 to `b` at 1; `t` is clamped.
template <class T>
T blend(const T& a, const T& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Never overshoots.
inline Vec2 move_towards(Vec2 from, Vec2 to, float step) {
    const float distance = glm::distance(from, to);
    // Returns `to` itself on arrival, free of rounding. The test for 0 avoids a division by zero
    // when `step` is negative. From (0, 0) to (3, 4) with step 2 the result is (1.2, 1.6).
    return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

// In x and y alone.
inline float flat_distance(Vec2 a, Vec2 b) {
    return glm::distance(a, b);
}

// Degrees anticlockwise from the x axis.
inline float angle_of(Vec2 direction) {
    return std::atan2(direction.y, direction.x) / kRadiansPerDegree;
}

// Runs from 0 up to 1 and back as `t` goes from 0 to 2.
inline float ping_pong(float t) {
    return 1 - std::abs(std::fmod(std::abs(t), 2.0f) - 1);
}

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect around(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.0f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // The lower edges belong to the box and the upper ones do not, so a point on the border of two
    // adjoining boxes is in just one.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Rect grown(float by) const { return {min - by, max + by}; }
    // Boxes that lie apart give a max below the min, which `empty` reports: 0 to 1 cut to 2 to 3
    // runs from 2 to 1.
    Rect cut_to(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

// A map of the plane: where the two axes and the origin go.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    static Affine moved(Vec2 by) { return {{1, 0}, {0, 1}, by}; }
    static Affine scaled(Vec2 by) { return {{by.x, 0}, {0, by.y}}; }
    // Scales, then turns the x axis towards the y axis, then moves.
    static Affine of(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, position};
    }

    Vec2 operator()(Vec2 p) const { return x * p.x + y * p.y + origin; }
    // The box around where `rect` goes.
    Rect operator()(const Rect& rect) const {
        const Vec2 size = rect.size();
        // A 4 by 2 box turned by 90 degrees has |x| = (0, 1) and |y| = (1, 0), hence the size (2,
        // 4).
        return Rect::around((*this)(rect.center()), glm::abs(x) * size.x + glm::abs(y) * size.y);
    }
    Affine operator*(const Affine& first) const {
        return {x * first.x.x + y * first.x.y, x * first.y.x + y * first.y.y, (*this)(first.origin)};
    }
    float determinant() const { return x.x * y.y - x.y * y.x; }
    // The longer of the two axes.
    float stretch() const { return std::max(glm::length(x), glm::length(y)); }
    Affine inverse() const {
        const float d = determinant();
        // A map flattened to a line or a point has no inverse; only its move is undone, which
        // avoids dividing by zero.
        if (d == 0) return moved(-origin);
        Affine result{Vec2(y.y, -x.y) / d, Vec2(-y.x, x.x) / d};
        // `result` still has its origin at 0 here, so the call turns and scales alone. For scale 2
        // and origin (4, 0) it gives (2, 0), and the inverse takes (6, 0) to (1, 0).
        result.origin = -result(origin);
        return result;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                static_cast<float>(rgb & 255) / 255, alpha};
    }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color shaded(float by) const { return {r * by, g * by, b * by, a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, unlike `shaded`; with + and - it lets `blend` work on colours.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;
};

namespace colors {
// White under zero alpha, so that blending towards white changes alpha alone.
inline constexpr Color kClear{1, 1, 1, 0};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
inline constexpr Color kCyan{0, 1, 1};
inline constexpr Color kYellow = Color::hex(0xFFEB04);
}  // namespace colors
