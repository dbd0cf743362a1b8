#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Graphic;
class RectTransform;

// An element as the last layout left it, in hierarchy (drawing) order: where it is on the screen,
// the clip it is under and whether presses may reach it.
struct CanvasElement {
    Graphic* graphic = nullptr;
    Rect screen;          // pixels from the screen's bottom-left
    Rect clip;            // pixels; the screen when not clipped
    bool clipped = false;
    float alpha = 1.0f;   // canvas groups' alpha
    bool blocksRaycasts = true;
    bool interactable = true;  // canvas groups' interactable
};

// A screen-space canvas: its hierarchy of rectangles is laid out at the screen's size (scaled by a
// CanvasScaler on the same object, if any) and drawn in hierarchy order over the scene, canvases in
// ascending sort order. Each frame, after LateUpdate, it lays out its rectangles and gathers its
// elements; geometry of an element is rebuilt only when it changed, and elements that do not
// overlap are reordered so that those of one texture share a draw call.
class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas& other);

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    float ScaleFactor() const { return scale; }

    // Enabled canvases, lowest sort order first (ties in order of enabling).
    static const std::vector<Canvas*>& AllEnabled();
    // Lays out every enabled canvas now (what the frame does after LateUpdate); a canvas that is
    // already up to date for this frame and its UI components is left alone unless forced.
    static void RebuildAll(bool force = false);

    void Rebuild();
    // Rebuilds when UI components were added or removed since the last layout, so the elements
    // never point at something destroyed.
    void EnsureFresh();
    const std::vector<CanvasElement>& Elements() const { return elements; }
    const UiDrawList& DrawList() const { return drawList; }
    int BatchCount() const { return static_cast<int>(drawList.Batches().size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender() override;

private:
    PELLAR_FIELDS_FRIEND(Canvas);
    void Walk(SceneObject& object, const Rect& parent, const Rect& clip, bool clipped, float alpha, bool blocks,
              bool interactable, bool isRoot);
    void BuildDrawList();

    int sortingOrder = 0;
    float scale = 1.0f;
    long builtFrame = -1;
    std::uint64_t builtParts = 0;
    std::vector<CanvasElement> elements;
    struct Visible {
        int element;
        int depth;
        Texture* texture;
    };
    std::vector<Visible> visible;
    UiDrawList drawList;
    static inline std::vector<Canvas*> enabled;
};

}  // namespace engine::ui
