#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// Any texture drawn over its rectangle: a PNG, a render texture (a camera's or the video player's
// target), an ad's image. uvRect picks the part shown (x, y, width, height in uv).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> t);
    Rect UvRect() const { return {uvRect.x, uvRect.y, uvRect.z, uvRect.w}; }
    void SetUvRect(const Rect& r);

    Texture* MainTexture() const override { return texture.get(); }
    float PreferredSize(int axis, float scale, float otherAxisSize) override;

protected:
    void BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) override;

private:
    PELLAR_FIELDS_FRIEND(RawImage);
    std::shared_ptr<Texture> texture;
    Vector4 uvRect{0, 0, 1, 1};  // x, y, width, height
};

}  // namespace engine::ui
