/*
 * Turns a sprite and a rectangle into tinted quads. BuildQuads emits one plain quad without a
 * texture, one textured quad for simple images or sprites without borders, and up to nine for
 * sliced ones. Setters mark the vertices dirty when what they change affects those quads.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

PELLAR_COMPONENT(Image) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("pixelsPerUnitMultiplier", &Image::borderScale);
}

void Image::SetSprite(std::shared_ptr<const Sprite> s) {
    if (s == sprite) return;
    sprite = std::move(s);
    SetVerticesDirty();
}

void Image::SetTexture(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) {
        SetSprite(nullptr);
        return;
    }
    // Keeps the current sprite when it already shows this texture without borders, which avoids a
    // new sprite and a rebuild on repeated calls.
    if (sprite && sprite->GetTexture() == texture.get() && !sprite->HasBorder()) return;
    // Shared textures are drawn, never written, as materials use them.
    SetSprite(std::make_shared<Sprite>(std::const_pointer_cast<Texture2D>(texture)));
}

void Image::SetType(ImageType t) {
    type = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // Zero and negative values fall back to 1, so the borders keep a positive scale.
    borderScale = value > 0 ? value : 1.0f;
    SetVerticesDirty();
}

Texture* Image::MainTexture() const { return sprite ? sprite->GetTexture() : nullptr; }

float Image::PreferredSize(int axis, float, float) {
    // A negative size means no preference, and LayoutGroup::PreferredOf then falls back to the
    // authored size.
    if (!sprite || type == ImageType::Sliced) return -1.0f;
    const Vector2 s = sprite->Size() / sprite->PixelsPerUnit();
    return axis == 0 ? s.x : s.y;
}

void Image::BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) {
    const std::uint32_t c = UiVertex::Pack(DrawColor());
    if (!sprite || !sprite->GetTexture()) {
        AddQuad(quads, {0, 0}, size, {0, 0}, {1, 1}, c);
        return;
    }
    const Vector2 tex = sprite->Size();
    if (type == ImageType::Simple || !sprite->HasBorder()) {
        Vector2 min(0.0f), max = size;
        if (preserveAspect && tex.x > 0 && tex.y > 0) {
            const float aspect = tex.x / tex.y;
            Vector2 fit = size;
            // Whichever side is too long is shortened. A square sprite in 200 by 100 has aspect 1
            // against 2, so it becomes 100 wide and starts at x 50.
            if (size.x / size.y > aspect) fit.x = size.y * aspect;
            else fit.y = size.x / aspect;
            min = (size - fit) * 0.5f;
            max = min + fit;
        }
        AddQuad(quads, min, max, {0, 0}, {1, 1}, c);
        return;
    }
    // Nine slices: border pixels become canvas units through pixels per unit, then screen pixels.
    const Vector4 b = sprite->Border();
    const float k = scale * borderScale / sprite->PixelsPerUnit();
    // Borders are read as x left, y bottom, z right and w top.
    float l = b.x * k, bo = b.y * k, r = b.z * k, t = b.w * k;
    // A rectangle smaller than its borders shrinks them all by one factor, so round corners stay
    // round (a thin pill keeps half-circle ends).
    const float fit = std::min({1.0f, l + r > 0 ? size.x / (l + r) : 1.0f, bo + t > 0 ? size.y / (bo + t) : 1.0f});
    l *= fit;
    r *= fit;
    bo *= fit;
    t *= fit;
    const float xs[4] = {0, l, size.x - r, size.x};
    const float ys[4] = {0, bo, size.y - t, size.y};
    // Texture coordinates use the full borders, not the shrunk ones, so a smaller corner still
    // shows its whole artwork.
    const float us[4] = {0, b.x / tex.x, 1 - b.z / tex.x, 1};
    const float vs[4] = {0, b.y / tex.y, 1 - b.w / tex.y, 1};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Skips strips with no extent, such as the side of a missing border or a middle that
            // shrinking used up.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(quads, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

}  // namespace engine::ui
