#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Sprite;

enum class ImageType { Simple, Sliced };

// A sprite drawn over its rectangle, tinted by its colour: stretched (Simple, optionally keeping
// the sprite's aspect) or nine-sliced (Sliced: corners keep their size, edges and middle stretch),
// which is how rounded cards and buttons are drawn. No sprite draws a plain rectangle.
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> s);
    // Shows a whole texture (a catalog preview) as a sprite without borders.
    void SetTexture(const std::shared_ptr<const Texture2D>& texture);
    ImageType Type() const { return type; }
    void SetType(ImageType t);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);
    // Scales the nine-slice borders (2 draws corners twice as large).
    float PixelsPerUnitMultiplier() const { return borderScale; }
    void SetPixelsPerUnitMultiplier(float value);

    Texture* MainTexture() const override;
    float PreferredSize(int axis, float scale, float otherAxisSize) override;

protected:
    void BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) override;

private:
    PELLAR_FIELDS_FRIEND(Image);
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float borderScale = 1.0f;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
    static constexpr std::pair<ui::ImageType, const char*> values[] = {{ui::ImageType::Simple, "Simple"},
                                                                       {ui::ImageType::Sliced, "Sliced"}};
};
}  // namespace engine
