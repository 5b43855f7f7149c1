#pragma once

#include <glm/glm.hpp>
#include <string_view>

using Vec2 = glm::vec2;

// The logical screen. Its middle is the origin and y points up.
inline constexpr float SCREEN_WIDTH = 1080;
inline constexpr float SCREEN_HEIGHT = 1920;

// Degrees, anticlockwise from the x axis.
float AngleOf(Vec2 direction);
float SignedAngle(Vec2 from, Vec2 to);
Vec2 Rotated(Vec2 vector, float degrees);

// The zero vector stays zero.
Vec2 Normalized(Vec2 vector);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance);

struct Rect {
    Vec2 min{};
    Vec2 max{};

    static Rect Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }

    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const Rect& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

    bool operator==(const Rect&) const = default;
};

// Straight (not premultiplied) channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color FromHex(unsigned rgb, float alpha = 1) {
        return {static_cast<float>(rgb >> 16 & 0xff) / 255, static_cast<float>(rgb >> 8 & 0xff) / 255,
                static_cast<float>(rgb & 0xff) / 255, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    bool operator==(const Color&) const = default;
};

// Maps a point p to x * p.x + y * p.y + origin.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    // Scales, then rotates, then moves.
    static Affine From(Vec2 position, float degrees = 0, Vec2 scale = {1, 1});

    Vec2 ApplyToVector(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    Vec2 Apply(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }

    // The upright box around the mapped rectangle.
    Rect Apply(const Rect& rect) const;

    // A transform that flattens everything has none; the result then maps every point to zero.
    Affine Inverse() const;

    Affine operator*(const Affine& inner) const {
        return {ApplyToVector(inner.x), ApplyToVector(inner.y), Apply(inner.origin)};
    }
};

// "x y", or one number for both.
bool ParseText(std::string_view text, Vec2& value);

// "#rgb", "#rrggbb", "#rrggbbaa" or a name such as "red".
bool ParseText(std::string_view text, Color& value);
