#pragma once
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Colour texts as layouts and remote settings write them.
class ColorUtility {
public:
    ColorUtility() = delete;

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, either case) or one of the names red,
    // cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray,
    // black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta. Fills `out` and returns
    // true; anything else leaves `out` as it was and returns false.
    static bool TryParseHtmlString(std::string_view text, Color& out);
};

}  // namespace engine
