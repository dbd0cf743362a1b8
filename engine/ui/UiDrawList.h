#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiVertex.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// One draw call: quads of one texture under one clip rectangle.
struct UiBatch {
    Texture* texture = nullptr;  // nullptr: plain colour (the renderer binds white)
    Rect clip;
    bool clipped = false;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

// Geometry in screen pixels ready for the renderer: vertices and the batches that draw them, in
// order. A canvas fills one per frame, the immediate-mode GUI another; capacity is kept, so a
// steady frame allocates nothing.
class UiDrawList {
public:
    void Clear() {
        vertices.clear();
        batches.clear();
    }
    // Appends quads (four vertices each), offset by origin and with alpha multiplied in; joins the
    // last batch when the texture and clip are the same.
    void Add(Texture* texture, const Rect* clip, const UiVertex* quads, std::size_t count, Vector2 origin, float alpha);
    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<UiBatch>& Batches() const { return batches; }
    bool Empty() const { return vertices.empty(); }

private:
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};

}  // namespace engine::ui
