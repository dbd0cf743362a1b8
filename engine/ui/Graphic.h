#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiVertex.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class RectTransform;

// Base of every element that draws on a canvas: a colour (multiplied into its texture), whether it
// takes pointer presses (raycast target), and its geometry, built in pixels relative to its
// rectangle's bottom-left and kept until something it depends on changes. Its setters are plain, so
// animation clips and code can drive colour and alpha.
class Graphic : public Behaviour, public AnimationTarget {
public:
    Graphic();
    Graphic(const Graphic& other);
    ~Graphic() override;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c);
    float Alpha() const { return color.a; }
    void SetAlpha(float a);
    // A multiplier over the colour that controls apply (a button's pressed and disabled tints); the
    // colour property itself stays what code and content set.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& c);
    // Colour times tint: what the geometry is drawn with.
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The texture its quads sample; nullptr for plain colour.
    virtual Texture* MainTexture() const { return nullptr; }
    // The size it would like, in canvas units (layout groups, content size fitters); negative when
    // it has no preference on that axis.
    virtual float PreferredSize(int /*axis*/, float /*scale*/, float /*otherAxisSize*/) { return -1.0f; }

    // Its quads for a rectangle of size (pixels) at a canvas scale; rebuilt when marked or changed.
    const std::vector<UiVertex>& Geometry(Vector2 size, float scale);
    void SetVerticesDirty() { dirty = true; }
    // The box its last geometry covers, relative to its rectangle's bottom-left (text may overflow).
    const Rect& GeometryBounds() const { return bounds; }
    // How many times its geometry was built (tests and benchmarks).
    std::uint64_t Rebuilds() const { return rebuilds; }

    // All enabled graphics, in enabling order (the canvas finds its own by walking its hierarchy).
    static std::size_t EnabledCount() { return enabledCount; }

    void OnEnable() override;
    void OnDisable() override;

    // Clips drive "color.r", "color.g", "color.b", "color.a".
    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

protected:
    // Appends this element's quads for a rectangle (0, 0, size) at scale.
    virtual void BuildQuads(std::vector<UiVertex>& quads, Vector2 size, float scale) = 0;
    // Whether the geometry is out of date for a reason of the element's own (a text's atlas changed).
    virtual bool GeometryStale() const { return false; }
    // Four vertices of a quad from its corners and uv corners.
    static void AddQuad(std::vector<UiVertex>& quads, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                        std::uint32_t color);

    // Registers the fields every graphic has ("color", "raycastTarget") on a derived type.
    template <class T> friend void DescribeGraphic(ComponentTypeBuilder<T>& t);
    Color color = Color::White();
    bool raycastTarget = true;

private:
    Color tint = Color::White();
    std::vector<UiVertex> geometry;
    Rect bounds;
    Vector2 builtSize{-1.0f};
    float builtScale = -1.0f;
    bool dirty = true;
    std::uint64_t rebuilds = 0;
    static inline std::size_t enabledCount = 0;
};

template <class T>
void DescribeGraphic(ComponentTypeBuilder<T>& t) {
    t.template Field<Color>("color", &T::color);
    t.template Field<bool>("raycastTarget", &T::raycastTarget);
}

}  // namespace engine::ui
