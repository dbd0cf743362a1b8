#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app {

// Closes up a native ad view around the parts an ad lacks, so that no hole is left where they
// would be: without an icon the texts beside it move left into its place; without a body the
// headline takes the body's room when the body sits under it, and otherwise the card gives up the
// body's strip. It works on the layout as the template wrote it, which it restores before each ad,
// and on boxes anchored to the card's top (the shipped templates' texts and icons); others stay.
class NativeAdLayout {
public:
    // The view's parts (each may be null); a part's box is its ancestor just under the card.
    void Capture(engine::SceneObject* card, engine::SceneObject* icon, engine::ui::Text* headline, engine::SceneObject* body);
    // Back to the template's layout, then closed up around what is missing.
    void Arrange(bool hasIcon, bool hasBody);

private:
    struct Saved {
        engine::ui::RectTransform* rect = nullptr;
        engine::Vector2 position, size;
    };
    struct Edges {
        float left, right, top, bottom;  // from the card's top-left, y up
    };
    static Saved Save(engine::SceneObject* o);
    static void Restore(const Saved& s);
    static bool EdgesOf(const engine::ui::RectTransform& r, Edges& out);
    static void MoveLeftEdge(engine::ui::RectTransform& r, float by);
    static void GrowDown(engine::ui::RectTransform& r, float by);
    void CloseUpIcon();
    void CloseUpBody();

    engine::SceneObject* cardObject = nullptr;
    Saved card, icon, headlineBox, headlineText, bodyBox;
    engine::ui::Text* headline = nullptr;
    engine::ui::TextAnchor headlineAlignment = engine::ui::TextAnchor::UpperLeft;
    bool captured = false;
};

}  // namespace app
