#pragma once
#include <cstdint>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class AspectRatioFitter;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;

// The UI parts of one object, found once and again only after UI components were added or removed.
struct UiParts {
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* sizeFitter = nullptr;
    AspectRatioFitter* aspectFitter = nullptr;
    LayoutElement* element = nullptr;
};

// Where a UI element sits in its parent's rectangle: anchors (fractions of the parent's rectangle,
// min and max), a pivot (a fraction of its own rectangle), the pivot's offset from the anchors and
// the size beyond the anchors' span, in canvas units (reference pixels). With both anchors at one
// point the size is sizeDelta; with anchors apart the element stretches with its parent. Canvases
// compute the rectangles once per frame; the setters are plain, so clips and code can drive them.
class RectTransform : public Component, public AnimationTarget {
public:
    // Clips drive "anchoredPosition.x|y", "sizeDelta.x|y", "anchorMin.x|y", "anchorMax.x|y", "pivot.x|y".
    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 v) { anchorMin = v; }
    void SetAnchorMax(Vector2 v) { anchorMax = v; }
    void SetPivot(Vector2 v) { pivot = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta = v; }
    // Anchors at one point, with the given size and pivot offset.
    void SetAnchorsAt(Vector2 point) { anchorMin = anchorMax = point; }

    // The rectangle from the last layout, in canvas units from the canvas's bottom-left, and on the
    // screen in pixels.
    const Rect& CanvasRect() const { return rect; }
    Rect ScreenRect() const { return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale}; }
    float Scale() const { return scale; }
    // The anchored position the last layout used (CanvasRect is where it was then).
    Vector2 LaidOutPosition() const { return laidOutPosition; }

    // The root of a canvas takes the canvas's whole area.
    void Assign(const Rect& r, float canvasScale) {
        rect = r;
        scale = canvasScale;
        laidOutPosition = anchoredPosition;
    }
    // Places this element in parent (canvas units); what canvases call during their layout.
    const Rect& Compute(const Rect& parent, float canvasScale);
    // Sets size along one axis (0 x, 1 y) so that it comes out as size in the current parent.
    void SetSizeWithCurrentAnchors(int axis, float size, const Rect& parent);
    // Anchors at the parent's top-left and position and size such that the rectangle comes out as
    // desired (canvas units): how layout groups place their children.
    void Place(const Rect& desired, const Rect& parent);
    // The size along an axis as set, for layouts that do not control it.
    float AuthoredSize(int axis) const;

    const UiParts& Parts();
    // Called by UI components when they are made or destroyed.
    static void PartsChanged() { ++partsVersion; }
    static std::uint64_t PartsVersion() { return partsVersion; }

private:
    PELLAR_FIELDS_FRIEND(RectTransform);
    Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    Vector2 anchoredPosition{0.0f}, sizeDelta{100.0f};
    Rect rect;
    float scale = 1.0f;
    Vector2 laidOutPosition{0.0f};
    UiParts parts;
    std::uint64_t partsSeen = 0;
    static inline std::uint64_t partsVersion = 1;
};

}  // namespace engine::ui
