#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine::ui {

// What an element asks of the layout group it is in: a preferred size per axis (negative: none),
// a flexible weight for the space left over, or to be left out of the layout altogether.
class LayoutElement : public Component {
public:
    LayoutElement();
    LayoutElement(const LayoutElement& other);
    ~LayoutElement() override;

    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    void SetPreferredSize(int axis, float value) { (axis == 0 ? preferredWidth : preferredHeight) = value; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
    void SetFlexible(int axis, float value) { (axis == 0 ? flexibleWidth : flexibleHeight) = value; }

private:
    PELLAR_FIELDS_FRIEND(LayoutElement);
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = 0, flexibleHeight = 0;
};

}  // namespace engine::ui
