#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

// Linear RGBA colour with components in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out), as content files write colours; nothing for
    // anything else.
    [[nodiscard]] static std::optional<Color> Parse(std::string_view text);
    // The one reader of hexadecimal colour digits (either case, no '#'): RRGGBB or RRGGBBAA, or RGB or
    // RGBA with one digit a channel ("F80" is "FF8800"); a missing alpha is opaque. Nothing for any
    // other length or a digit that is not hexadecimal.
    [[nodiscard]] static std::optional<Color> FromHexDigits(std::string_view digits);
    std::string ToHex() const;  // "#RRGGBBAA"
    static Color Lerp(const Color& a, const Color& b, float t);

    Vector4 ToVector4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
