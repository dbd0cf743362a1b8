/*
 * Holds RGBA8 pictures in one tightly packed byte vector and moves them to and from PNG, with
 * helpers for comparing two pictures. Loading reads the bytes, checks the size in the header,
 * decodes to four channels and copies the result in; writing encodes in memory first and then
 * stores the file. EncodePng can splice text chunks into stb's output, and PngText finds them
 * again by walking the chunks, both using the same CRC and big-endian helpers. The pixel vector's
 * length is kept at width * height * 4, which the index arithmetic here relies on.
 */
#include "engine/render/Image.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/core/FileUtil.h"

namespace engine {

Image::Image(int w, int h) { Resize(w, h); }

Image::Image(int w, int h, Rgba fill) {
    Resize(w, h);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// Negative sizes become 0. Existing bytes stay in place but are not rearranged into the new rows:
// going from 4x4 to 8x4 leaves the old 64 bytes as the first two rows and zeroes the rest.
// Widening to size_t before multiplying avoids int overflow.
void Image::Resize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

Image::Rgba Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const std::size_t rows = static_cast<std::size_t>(height);
    // Swaps row pairs from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays.
    for (std::size_t y = 0; y < rows / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((rows - 1 - y) * row));
    }
}

bool Image::LoadPngFromMemory(const std::uint8_t* data, std::size_t size, std::string& error) {
    // stb takes the length as an int, so anything larger must be refused before the casts below.
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        error = "empty or oversized image data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The product is taken in long long, so huge header sizes cannot overflow. 8192x2048 is
    // exactly the limit and passes; 4096x4097 does not. If the header cannot be read, the decoder
    // below reports why.
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) &&
        static_cast<long long>(w) * h > MAX_PIXELS) {
        error = fmt::format("a {}x{} picture is larger than pictures may be ({} pixels, 4096x4096)", w, h, MAX_PIXELS);
        return false;
    }
    // The final 4 makes stb deliver RGBA whatever the file holds, so its buffer has exactly the
    // size Resize gives pixels. The image is left unchanged until decoding has succeeded.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown decoding error";
        return false;
    }
    Resize(w, h);
    std::memcpy(pixels.data(), decoded, pixels.size());
    stbi_image_free(decoded);
    return true;
}

bool Image::LoadPng(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> bytes = FileUtil::Read(path, &reason);
    if (!bytes) {
        error = fmt::format("{} {}", path, reason);
        return false;
    }
    if (!LoadPngFromMemory(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), reason)) {
        error = fmt::format("{}: {}", path, reason);
        return false;
    }
    return true;
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and then there is no directory to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Encoded in memory, then written by temporary file and rename: a reader never sees half a PNG,
    // and only a regular file is replaced (a screenshot to a device or a link leaves it as it is).
    std::string png;
    if (!EncodePng(png, error)) {
        error = fmt::format("{}: {}", path, error);
        return false;
    }
    return FileUtil::WriteAtomic(path, png, &error, false);
}

namespace {
constexpr std::string_view PNG_SIGNATURE{"\x89PNG\r\n\x1a\n", 8};

// The CRC-32 that PNG chunks carry. The table, built on the first call, holds the effect of eight
// single-bit steps for each byte value, so the loop handles a byte at a time.
std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores integers with the high byte first: 13 becomes 00 00 00 0D.
void PutUint32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

// The caller must make sure that four bytes exist at this position.
std::uint32_t GetUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}
}  // namespace

bool Image::EncodePng(std::string& png, std::string& error, const PngTextList& text) const {
    png.clear();
    if (Empty()) {
        error = "nothing to write (empty image)";
        return false;
    }
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4)) {
        error = "cannot encode PNG";
        return false;
    }
    if (text.empty()) return true;
    // stb ends the file with the 12-byte IEND chunk; the text chunks go just before it.
    std::string chunks;
    for (const auto& [keyword, value] : text) {
        if (keyword.empty() || keyword.size() > 79 || keyword.find('\0') != std::string::npos) {
            error = "a PNG text keyword must have 1 to 79 characters and no NUL";
            // The picture is already encoded by now; clearing it keeps a caller from using one
            // that lacks its text.
            png.clear();
            return false;
        }
        std::string body = "tEXt" + keyword + '\0' + value;
        // A chunk's length counts only its data, not the 4-byte type, while the CRC covers both.
        // Keyword "Title" with text "abc" gives a 13-byte body and a length of 9; with length and
        // CRC the chunk takes 21 bytes.
        PutUint32(chunks, static_cast<std::uint32_t>(body.size() - 4));
        chunks += body;
        PutUint32(chunks, Crc32(body));
    }
    png.insert(png.size() - 12, chunks);
    return true;
}

// Each chunk is 12 bytes of length, type and CRC plus its data, so the loop needs at least 12
// bytes left.
std::optional<std::string> Image::PngText(std::string_view png, std::string_view keyword) {
    if (png.substr(0, PNG_SIGNATURE.size()) != PNG_SIGNATURE) return std::nullopt;
    std::size_t at = PNG_SIGNATURE.size();
    while (at + 12 <= png.size()) {
        const std::size_t length = GetUint32(png, at);
        // Comparing with what remains, rather than adding length to the position, avoids overflow.
        // The loop condition keeps the subtraction from going below zero.
        if (length > png.size() - at - 12) return std::nullopt;
        const std::string_view typeAndData = png.substr(at + 4, 4 + length);
        if (GetUint32(png, at + 8 + length) != Crc32(typeAndData)) return std::nullopt;
        const std::string_view type = typeAndData.substr(0, 4), data = typeAndData.substr(4);
        if (type == "IEND") return std::nullopt;
        const std::size_t nul = data.find('\0');
        if (type == "tEXt" && nul != std::string_view::npos && data.substr(0, nul) == keyword)
            return std::string(data.substr(nul + 1));
        at += 12 + length;
    }
    return std::nullopt;
}

Image::Difference Image::Compare(const Image& actual, const Image& expected, int tolerance) {
    Difference d;
    d.sizeMatches = actual.width == expected.width && actual.height == expected.height;
    // The pixel vectors may differ in length here, so nothing is compared. Passed is false
    // whatever the other fields say.
    if (!d.sizeMatches) return d;
    for (std::size_t i = 0; i < actual.pixels.size(); i += 4) {
        bool over = false;
        for (std::size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(int(actual.pixels[i + c]) - int(expected.pixels[i + c]));
            d.maxChannelDelta = std::max(d.maxChannelDelta, delta);
            // A difference equal to the tolerance still passes, and a pixel counts once however
            // many channels exceed it.
            over = over || delta > tolerance;
        }
        if (over) ++d.pixelsOverTolerance;
    }
    return d;
}

Image Image::DifferenceImage(const Image& actual, const Image& expected, int tolerance) {
    // Covers both pictures. Where only one has pixels, Pixel returns transparent black for the
    // other, so opaque areas outside the overlap turn red for tolerances below 255.
    const int w = std::max(actual.width, expected.width);
    const int h = std::max(actual.height, expected.height);
    Image out(w, h, {0, 0, 0, 255});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba a = actual.Pixel(x, y);
            const Rgba e = expected.Pixel(x, y);
            const int dr = std::abs(a.r - e.r), dg = std::abs(a.g - e.g), db = std::abs(a.b - e.b),
                      da = std::abs(a.a - e.a);
            if (std::max({dr, dg, db, da}) > tolerance) {
                out.SetPixel(x, y, {255, 0, 0, 255});
            } else {
                // A difference of 3 shows as 48, and from 16 upwards it is capped at 255. A
                // difference in alpha alone stays black while within tolerance.
                auto amplify = [](int v) { return static_cast<std::uint8_t>(std::min(255, v * 16)); };
                out.SetPixel(x, y, {amplify(dr), amplify(dg), amplify(db), 255});
            }
        }
    }
    return out;
}

} // namespace engine
