#include "engine/ui/RawImage.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Texture.h"

namespace engine::ui {

PELLAR_COMPONENT(RawImage) {
    DescribeGraphic(t);
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    // The texture is sampled at draw time, so a render texture's new frames show without a rebuild.
    texture = std::move(t);
}

void RawImage::SetUvRect(const Rect& r) {
    const Vector4 v(r.x, r.y, r.width, r.height);
    if (v == uvRect) return;
    uvRect = v;
    SetVerticesDirty();
}

float RawImage::PreferredSize(int axis, float, float) {
    if (!texture) return -1.0f;
    return static_cast<float>(axis == 0 ? texture->Width() : texture->Height());
}

void RawImage::BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float) {
    AddQuad(quads, {0, 0}, size, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, UiVertex::Pack(DrawColor()));
}

}  // namespace engine::ui
