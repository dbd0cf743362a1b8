#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its element at a width-to-height ratio (an ad's image, a video frame): one side follows the
// other, or the element fits inside (or covers) its parent, centred.
class AspectRatioFitter : public Component {
public:
    AspectRatioFitter();
    AspectRatioFitter(const AspectRatioFitter& other);
    ~AspectRatioFitter() override;

    AspectMode Mode() const { return mode; }
    void SetMode(AspectMode value) { mode = value; }
    float AspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value) { aspectRatio = value; }

    // Adjusts the element's size for the ratio; returns whether it changed anything.
    bool Apply(RectTransform& element, const Rect& parent);

private:
    PELLAR_FIELDS_FRIEND(AspectRatioFitter);
    AspectMode mode = AspectMode::None;
    float aspectRatio = 1.0f;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::AspectMode> {
    static constexpr std::pair<ui::AspectMode, const char*> values[] = {
        {ui::AspectMode::None, "None"},
        {ui::AspectMode::WidthControlsHeight, "WidthControlsHeight"},
        {ui::AspectMode::HeightControlsWidth, "HeightControlsWidth"},
        {ui::AspectMode::FitInParent, "FitInParent"},
        {ui::AspectMode::EnvelopeParent, "EnvelopeParent"}};
};
}  // namespace engine
