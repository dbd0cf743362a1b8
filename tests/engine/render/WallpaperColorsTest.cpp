// The colours a wallpaper reports to theme the phone: the primary one of a frame, and the secondary
// and tertiary ones when the frame has colours different enough, from pictures made in the test.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/WallpaperColors.h"

namespace {

using engine::Color;
using engine::Image;
using engine::WallpaperColors;

struct Stripe {
    Image::Rgba color;
    int rows;
};

// Horizontal stripes down a 90-pixel-wide picture, with a little noise so no colour is a single bin.
Image Stripes(const std::vector<Stripe>& stripes) {
    int height = 0;
    for (const Stripe& s : stripes) height += s.rows;
    Image image(90, height);
    int y = 0;
    for (const Stripe& s : stripes)
        for (int r = 0; r < s.rows; ++r, ++y)
            for (int x = 0; x < 90; ++x) {
                const int n = (x * 7 + y * 13) % 9 - 4;
                auto ch = [n](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
                image.SetPixel(x, y, {ch(s.color.r), ch(s.color.g), ch(s.color.b), 255});
            }
    return image;
}

::testing::AssertionResult Near(const std::optional<Color>& actual, Image::Rgba expected) {
    if (!actual) return ::testing::AssertionFailure() << "no colour";
    const float d = std::abs(actual->r * 255 - expected.r) + std::abs(actual->g * 255 - expected.g) +
                    std::abs(actual->b * 255 - expected.b);
    if (d <= 12.0f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual->r * 255 << ", " << actual->g * 255 << ", "
                                         << actual->b * 255 << ")";
}

const Image::Rgba RED{220, 30, 30, 255}, BLUE{30, 60, 210, 255}, NIGHT{8, 10, 28, 255}, ORANGE{240, 140, 30, 255},
    GREY{128, 128, 128, 255}, DARK_RED{190, 24, 24, 255};

struct Case {
    const char* name;
    std::vector<Stripe> picture;
    Image::Rgba primary;
    std::optional<Image::Rgba> secondary, tertiary;
};

class Colors : public ::testing::TestWithParam<Case> {};

TEST_P(Colors, ArePickedByShareAndChroma) {
    const Case& c = GetParam();
    const std::optional<WallpaperColors> colors = WallpaperColors::FromImage(Stripes(c.picture));
    ASSERT_TRUE(colors);
    EXPECT_TRUE(Near(colors->primary, c.primary)) << "primary";
    if (c.secondary) EXPECT_TRUE(Near(colors->secondary, *c.secondary)) << "secondary";
    else EXPECT_FALSE(colors->secondary) << "secondary";
    if (c.tertiary) EXPECT_TRUE(Near(colors->tertiary, *c.tertiary)) << "tertiary";
    else EXPECT_FALSE(colors->tertiary) << "tertiary";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Colors,
    ::testing::Values(
        Case{"AllRed", {{RED, 160}}, RED, std::nullopt, std::nullopt},
        // Shades of one colour are one colour.
        Case{"TwoReds", {{RED, 90}, {DARK_RED, 70}}, RED, std::nullopt, std::nullopt},
        Case{"MoreBlueThanRed", {{BLUE, 100}, {RED, 60}}, BLUE, RED, std::nullopt},
        // A large dark sky stays first; the small vivid planet still comes second.
        Case{"NightWithAPlanet", {{NIGHT, 140}, {ORANGE, 16}}, NIGHT, ORANGE, std::nullopt},
        // Chroma lifts a vivid colour over a larger grey one.
        Case{"GreyWallRedBall", {{GREY, 85}, {RED, 75}}, RED, GREY, std::nullopt},
        Case{"ThreeColours", {{BLUE, 80}, {ORANGE, 50}, {NIGHT, 40}}, BLUE, ORANGE, NIGHT},
        // A row of blend between a red panel and a grey ground (0.6 % of the picture) is no colour of it.
        Case{"RedPanelWithABlendedEdge", {{RED, 80}, {{100, 60, 60, 255}, 1}, {GREY, 80}}, RED, GREY, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WallpaperColors, AnEmptyPictureHasNone) { EXPECT_FALSE(WallpaperColors::FromImage(Image())); }

}  // namespace
