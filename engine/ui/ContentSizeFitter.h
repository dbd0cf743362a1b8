#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its element to what its content would like on each axis it fits: a layout group's
// children, a text's lines. A list's content grows with its rows this way.
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ContentSizeFitter(const ContentSizeFitter& other);
    ~ContentSizeFitter() override;

    FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    void SetFit(int axis, FitMode mode) { (axis == 0 ? horizontalFit : verticalFit) = mode; }

private:
    PELLAR_FIELDS_FRIEND(ContentSizeFitter);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::FitMode> {
    static constexpr std::pair<ui::FitMode, const char*> values[] = {{ui::FitMode::Unconstrained, "Unconstrained"},
                                                                     {ui::FitMode::PreferredSize, "PreferredSize"}};
};
}  // namespace engine
