#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace engine::ui {

// How a canvas's units map to screen pixels: layouts are authored for a reference resolution
// (portrait 1080x1920) and scaled to the screen, matching its width (0), its height (1) or a blend
// between them in log space, so that 1080x2340 and 720x1280 both show the same design.
class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value) { match = value; }

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFactor(float screenWidth, float screenHeight) const;

private:
    PELLAR_FIELDS_FRIEND(CanvasScaler);
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float match = 0.0f;
};

}  // namespace engine::ui
