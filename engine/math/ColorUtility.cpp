/*
 * Reads a colour from markup-style text. A leading '#' sends the rest to Color::FromHexDigits;
 * other text is looked up in a table of names. The output is written only once a match or a
 * complete parse is certain.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

struct Named {
    std::string_view name;
    uint32_t rgba;
};

constexpr std::array<Named, 23> NAMES{{
    {"red", 0xFF0000FF}, {"cyan", 0x00FFFFFF}, {"blue", 0x0000FFFF}, {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF}, {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF}, {"black", 0x000000FF}, {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF}, {"green", 0x008000FF}, {"olive", 0x808000FF}, {"navy", 0x000080FF},
    {"teal", 0x008080FF}, {"aqua", 0x00FFFFFF}, {"magenta", 0xFF00FFFF},
}};

// Red sits in the top byte and alpha in the lowest: 0xFFA500FF gives 1, 165/255, 0, 1.
Color FromRgba(uint32_t v) {
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFFu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// Lowercases only a, so b must already be lowercase, as the entries of NAMES are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const Named& n : NAMES)
            if (EqualsIgnoreCase(text, n.name)) {
                out = FromRgba(n.rgba);
                return true;
            }
        return false;
    }
    // A lone "#" leaves no digits, a length FromHexDigits rejects.
    const std::optional<Color> parsed = Color::FromHexDigits(text.substr(1));
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace engine
