/*
 * Sizes an element to a width-to-height ratio as one step of the canvas layout. Canvas::Walk
 * computes the rectangle, calls Apply, and computes it again when Apply returns true.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(AspectRatioFitter) {
    t.Field("aspectMode", &AspectRatioFitter::mode);
    t.Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

// Creating, copying or destroying a fitter reports a parts change, so canvases lay out again.
AspectRatioFitter::AspectRatioFitter() { RectTransform::PartsChanged(); }
AspectRatioFitter::AspectRatioFitter(const AspectRatioFitter& o) : Component(o), mode(o.mode), aspectRatio(o.aspectRatio) {
    RectTransform::PartsChanged();
}
AspectRatioFitter::~AspectRatioFitter() { RectTransform::PartsChanged(); }

bool AspectRatioFitter::Apply(RectTransform& e, const Rect& parent) {
    // The negated test also turns away a NaN ratio, before the divisions below.
    if (mode == AspectMode::None || !(aspectRatio > 0)) return false;
    const Rect& r = e.CanvasRect();
    switch (mode) {
    case AspectMode::WidthControlsHeight: e.SetSizeWithCurrentAnchors(1, r.width / aspectRatio, parent); break;
    case AspectMode::HeightControlsWidth: e.SetSizeWithCurrentAnchors(0, r.height * aspectRatio, parent); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        // Centred in the parent, as large as fits inside it (or as small as covers it).
        const bool wide = parent.width / std::max(parent.height, 1e-6f) > aspectRatio;
        // For a 200x100 parent and ratio 1, wide is true: fitting goes by height and gives
        // 100x100, enveloping goes by width and gives 200x200.
        const bool byHeight = mode == AspectMode::FitInParent ? wide : !wide;
        const float w = byHeight ? parent.height * aspectRatio : parent.width;
        const float h = byHeight ? parent.height : parent.width / aspectRatio;
        e.SetAnchorMin({0, 0});
        e.SetAnchorMax({1, 1});
        e.SetAnchoredPosition({0, 0});
        // With the anchors on the parent's corners, the size is given as a difference: 100 wide in
        // a 200 wide parent is -100.
        e.SetSizeDelta({w - parent.width, h - parent.height});
        e.SetPivot({0.5f, 0.5f});
        break;
    }
    case AspectMode::None: break;
    }
    return true;
}

}  // namespace engine::ui
