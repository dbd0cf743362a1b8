/*
 * Merges UI quads into as few batches as draw order allows: only the last batch can grow, so the
 * order of Add calls stays the paint order.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::Add(Texture* texture, const Rect* clip, const UiVertex* quads, std::size_t count, Vector2 origin,
                     float alpha) {
    // An empty call must not open a batch that draws nothing.
    if (count == 0) return;
    const bool clipped = clip != nullptr;
    // The clip is stored as given; origin moves only the vertices.
    const Rect clipRect = clip ? *clip : Rect{};
    if (batches.empty() || batches.back().texture != texture || batches.back().clipped != clipped ||
        (clipped && !(batches.back().clip == clipRect))) {
        batches.push_back({texture, clipRect, clipped, static_cast<std::uint32_t>(vertices.size()), 0});
    }
    const std::size_t start = vertices.size();
    vertices.insert(vertices.end(), quads, quads + count);
    for (std::size_t i = start; i < vertices.size(); ++i) {
        UiVertex& v = vertices[i];
        v.position += origin;
        if (alpha < 1.0f) {
            // Only the top byte, alpha, is scaled and rounded: 255 at 0.5 gives 128.
            const std::uint32_t a = static_cast<std::uint32_t>(static_cast<float>(v.color >> 24) * alpha + 0.5f);
            v.color = (v.color & 0x00FFFFFFu) | (a << 24);
        }
    }
    batches.back().vertexCount += static_cast<std::uint32_t>(count);
}

}  // namespace engine::ui
