/*
 * Turns hexadecimal colour text into float channels and back, and blends colours. Parse strips an
 * optional '#' and leaves the digits to FromHexDigits, which reads them through HexDigit. ToHex
 * writes eight digits, a form Parse accepts.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Refuses the three and four digit forms here, because FromHexDigits would accept them.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    return FromHexDigits(text);
}

std::optional<Color> Color::FromHexDigits(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t per = shortForm ? 1 : 2;
    // Alpha starts at 1, so three or six digits leave the colour opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / per; ++i) {
        int value = 0;
        for (size_t k = 0; k < per; ++k) {
            const int d = HexDigit(digits[i * per + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        if (shortForm) value *= 17;  // one digit doubled: F is FF
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    // Clamping first keeps each channel within two digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace engine
