/*
 * Holds an element's colour state and caches the quads its subclass builds. The colour setters
 * only mark the cache dirty; Geometry rebuilds it on its next call when that mark, a new size or
 * scale, or the subclass's GeometryStale asks for it. Constructing, copying and destroying a
 * graphic each notify RectTransform through PartsChanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Graphic::Graphic() { RectTransform::PartsChanged(); }

// Tint, quads and built size keep their defaults, so a copy starts dirty and builds its own
// geometry.
Graphic::Graphic(const Graphic& other) : Behaviour(other), color(other.color), raycastTarget(other.raycastTarget) {
    RectTransform::PartsChanged();
}

Graphic::~Graphic() { RectTransform::PartsChanged(); }

void Graphic::SetColor(const Color& c) {
    if (c == color) return;
    color = c;
    dirty = true;
}

void Graphic::SetTint(const Color& c) {
    if (c == tint) return;
    tint = c;
    dirty = true;
}

void Graphic::SetAlpha(float a) {
    Color c = color;
    c.a = a;
    SetColor(c);
}

int Graphic::AnimatedPropertyIndex(std::string_view property) const {
    // The index ties the three property methods together: their arrays must keep the same r, g, b,
    // a order.
    static constexpr std::string_view names[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i)
        if (property == names[i]) return i;
    return -1;
}

float Graphic::GetAnimatedProperty(int index) const {
    const float channels[] = {color.r, color.g, color.b, color.a};
    return index >= 0 && index < 4 ? channels[index] : 0.0f;
}

void Graphic::SetAnimatedProperty(int index, float value) {
    if (index < 0 || index > 3) return;
    Color c = color;
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    *channels[index] = value;
    SetColor(c);  // marks the geometry only when the value changed
}

// An override must call the base method, or EnabledCount drifts.
void Graphic::OnEnable() { ++enabledCount; }
void Graphic::OnDisable() { --enabledCount; }

const std::vector<UiVertex>& Graphic::Geometry(Vector2 size, float scale) {
    if (dirty || size != builtSize || scale != builtScale || GeometryStale()) {
        geometry.clear();
        if (size.x > 0 && size.y > 0) BuildQuads(geometry, size, scale);
        bounds = {};
        if (!geometry.empty()) {
            Vector2 lo = geometry.front().position, hi = lo;
            for (const UiVertex& v : geometry) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            // Vertices spanning (2, 3) to (10, 15) give {2, 3, 8, 12}.
            bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        // Recorded for an empty size too, so a collapsed element is not rebuilt on each call.
        builtSize = size;
        builtScale = scale;
        dirty = false;
        ++rebuilds;
    }
    return geometry;
}

// Corners go bottom-left, top-left, top-right, bottom-right, the same order as DrawBox in GUI.cpp.
void Graphic::AddQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                      std::uint32_t c) {
    out.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, c});
    out.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
    out.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, c});
    out.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
}

}  // namespace engine::ui
