#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, rows from the top: frame read-backs, screenshots, golden-image checks.
class Image {
public:
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };

    // Result of comparing an image with a reference.
    struct Difference {
        bool sizeMatches = false;
        int maxChannelDelta = 0;    // largest |a - b| over all channels and pixels
        long pixelsOverTolerance = 0;
        bool Passed(long allowedPixels = 0) const { return sizeMatches && pixelsOverTolerance <= allowedPixels; }
    };

    Image() = default;
    Image(int width, int height);
    Image(int width, int height, Rgba fill);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    void Resize(int newWidth, int newHeight);
    std::uint8_t* Data() { return pixels.data(); }
    const std::uint8_t* Data() const { return pixels.data(); }
    std::size_t ByteSize() const { return pixels.size(); }

    // (x, y) from the top-left corner; out-of-range reads return transparent black.
    Rgba Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba color);
    void FlipVertically();

    // The most pixels a picture read from a file may have: 4096x4096, 64 MB decoded. Larger than any
    // screen or texture of ours (GLES guarantees no more than 4096 a side anyway), small enough that a
    // tiny file of a huge picture cannot take the memory of a phone. Checked from the header, before
    // anything is decoded.
    static constexpr long long MAX_PIXELS = 4096LL * 4096LL;

    // PNG through stb. Failures return false and fill error with the path and the reason.
    [[nodiscard]] bool LoadPng(const std::string& path, std::string& error);
    [[nodiscard]] bool LoadPngFromMemory(const std::uint8_t* data, std::size_t size, std::string& error);
    [[nodiscard]] bool WritePng(const std::string& path, std::string& error) const;
    // The PNG file's bytes, with text chunks (keyword, text; Latin-1 keywords of 1 to 79 characters)
    // before its end: what the picture is of travels inside the one file that holds it.
    using PngTextList = std::vector<std::pair<std::string, std::string>>;
    [[nodiscard]] bool EncodePng(std::string& png, std::string& error, const PngTextList& text = {}) const;
    // The text of a PNG's first text chunk with this keyword; nothing when the bytes are not a PNG
    // or hold none (a damaged chunk ends the search).
    static std::optional<std::string> PngText(std::string_view png, std::string_view keyword);

    // Per-channel comparison: a pixel fails when any channel differs by more than tolerance.
    static Difference Compare(const Image& actual, const Image& expected, int tolerance);
    // |actual - expected| per channel, scaled up so that small differences show, alpha opaque; pixels
    // over tolerance are marked pure red.
    static Image DifferenceImage(const Image& actual, const Image& expected, int tolerance);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
