#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A colour of four bytes, 0 to 255 per channel (what particles keep per particle).
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    // Channels clamped to [0, 1], then rounded to the nearest byte.
    static Color32 FromColor(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;

private:
    static std::uint8_t Byte(float v) {
        const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(std::lround(c * 255.0f));
    }
};

}  // namespace engine
