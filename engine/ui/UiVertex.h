#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {

// A vertex of UI geometry: position in pixels, uv, colour as RGBA8 (r in the lowest byte). Every
// element is drawn as quads of four vertices (bottom-left, top-left, top-right, bottom-right).
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFF;

    static std::uint32_t Pack(const Color& c, float alpha = 1.0f);
};

inline std::uint32_t UiVertex::Pack(const Color& c, float alpha) {
    auto ch = [](float v) {
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a * alpha) << 24);
}

}  // namespace engine::ui
