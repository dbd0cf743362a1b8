#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A picture for images: a texture and, for nine-slice drawing, the borders in texture pixels
// (left, bottom, right, top) that keep their size while the middle stretches (rounded cards and
// buttons). A content file "sprites/Card.json" holds
// {"texture": "sprites/Card.png", "border": [l, b, r, t], "pixelsPerUnit": 1}.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<Texture2D> texture, Vector4 border = Vector4(0.0f), float pixelsPerUnit = 1.0f);

    Texture2D* GetTexture() const { return texture.get(); }
    const std::shared_ptr<Texture2D>& SharedTexture() const { return texture; }
    // l, b, r, t in texture pixels.
    Vector4 Border() const { return border; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in texture pixels.
    Vector2 Size() const;

    static std::shared_ptr<Sprite> Load(const std::string& contentPath, const std::string& filePath);

private:
    std::shared_ptr<Texture2D> texture;
    Vector4 border{0.0f};
    float pixelsPerUnit = 1.0f;
};

}  // namespace engine::ui
