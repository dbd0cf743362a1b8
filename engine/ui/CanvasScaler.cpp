/*
 * Computes a canvas's pixels per unit from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

PELLAR_COMPONENT(CanvasScaler) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::match);
}

float CanvasScaler::ScaleFactor(float w, float h) const {
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(w > 0) || !(h > 0)) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    // With a width ratio of 2, a height ratio of 0.5 and match 0.5, the logs 1 and -1 blend to 0,
    // giving scale 1.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine::ui
