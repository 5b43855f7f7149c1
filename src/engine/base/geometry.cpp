/*
 * The 2D maths for turning, moving and mapping points and boxes, and the readers for vectors and
 * colours written as text. Angles are in degrees throughout and become radians only around the
 * trigonometric calls.
 */
#include "engine/base/geometry.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/strings.h"

float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

float SignedAngle(Vec2 from, Vec2 to) {
    // The cross and dot products give the signed turn whatever the two lengths are: from (1, 0) to
    // (0, 2) is atan2(2, 0), or 90.
    return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

Vec2 Rotated(Vec2 vector, float degrees) {
    return Affine::From({}, degrees).ApplyToVector(vector);
}

Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    // At zero length the division would give NaN.
    return length > 1e-5f ? vector / length : Vec2{};
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    return glm::distance(from, to) <= maxDistance ? to : from + Normalized(to - from) * maxDistance;
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    // With no turn the axes stay exact, free of rounding from the sine and cosine.
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(glm::radians(degrees));
    const float sine = std::sin(glm::radians(degrees));
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Apply(const Rect& rect) const {
    const Vec2 size = rect.size();
    // Each axis adds the absolute extent of its mapped side: a 4 by 2 box turned by 90 degrees
    // comes out 2 by 4.
    return Rect::Around(Apply(rect.center()), glm::abs(x * size.x) + glm::abs(y * size.y));
}

Affine Affine::Inverse() const {
    const float determinant = x.x * y.y - x.y * y.x;
    if (std::abs(determinant) < 1e-12f) return {{}, {}, {}};
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {}};
    // The inverse must send the old origin back to zero, which takes its linear part, so that is
    // built first.
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
}

bool ParseText(std::string_view text, Vec2& value) {
    const auto words = SplitWords(text, " ,");
    // With one word, front and back are the same, so "3" reads as (3, 3).
    return (words.size() == 1 || words.size() == 2) && ParseText(words.front(), value.x) &&
           ParseText(words.back(), value.y);
}

bool ParseText(std::string_view text, Color& value) {
    // The named colours are those of the game's palette, but for white and red, which are pure as markup has them:
    // a price too dear is pure red wherever it is written.
    static constexpr std::pair<std::string_view, Color> NAMES[] = {
        {"white", {}},
        {"clear", {1, 1, 1, 0}},
        {"black", Color::FromHex(0x21152f)},
        {"ink", Color::FromHex(0x21152f)},
        {"red", {1, 0, 0}},
        {"green", Color::FromHex(0x7ccb45)},
        {"blue", Color::FromHex(0x45a5f5)},
        {"yellow", Color::FromHex(0xffc53d)},
        {"orange", Color::FromHex(0xff8a35)},
        {"purple", Color::FromHex(0x9b5fe6)},
        {"grey", Color::FromHex(0x9b9dae)},
    };
    for (const auto& [name, color] : NAMES) {
        if (name != text) continue;
        value = color;
        return true;
    }

    if (!text.starts_with('#')) return false;
    std::string digits(text.substr(1));
    // "#f80" grows to "ff8800" and then to "ff8800ff", so one parse of eight digits serves all
    // three forms.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    unsigned rgba = 0;
    const char* end = digits.data() + digits.size();
    // A parse that stops before the end has met a character that is no hex digit.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return false;
    value = Color::FromHex(rgba >> 8, static_cast<float>(rgba & 0xff) / 255);
    return true;
}
