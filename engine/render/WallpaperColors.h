#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Image;

// The colours a phone's framework asks a live wallpaper for, to theme the system's bars and menus
// after it: the primary colour of a frame, and a secondary and tertiary one when the frame has
// colours different enough from it. Made from a picture by median-cut quantisation of a sample of
// its pixels, each colour scored by the share of the picture it covers and by its chroma, so a small
// vivid object can come second to a large dark sky but a large grey wall does not drown it; a colour
// of a sliver of the picture (the blend along an edge) is none of its colours.
// Deterministic for one picture. Not for a steady frame: it allocates and looks at every sample.
struct WallpaperColors {
    Color primary;
    std::optional<Color> secondary;
    std::optional<Color> tertiary;

    // Nothing for an empty picture.
    static std::optional<WallpaperColors> FromImage(const Image& image);

    // "#RRGGBB" of each colour there is, primary first: how they travel to the phone and into files.
    std::vector<std::string> Texts() const;
    // As many colours as the other's, each within MIN_DISTANCE / 2 of its own: nothing the phone
    // would theme differently, so not worth telling it again.
    bool Matches(const WallpaperColors& other) const;

    // How far apart two colours must be (RGB distance, channels 0..1) to be told apart here.
    static constexpr float MIN_DISTANCE = 0.2f;
    // The least share of the picture a secondary or tertiary colour covers, with the colours near it.
    static constexpr double MIN_SHARE = 0.01;
};

}  // namespace engine
