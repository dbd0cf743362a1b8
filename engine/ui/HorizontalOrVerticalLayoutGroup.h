#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in one row (axis 0, left to right) or one column (axis 1, top to bottom), spacing
// between them. With child control on an axis a child takes its preferred size there (plus its
// share of the space left when force expand is on); without, it keeps the size it has.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    bool ChildControl(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    void SetChildControl(int axis, bool value) { (axis == 0 ? controlWidth : controlHeight) = value; }
    bool ChildForceExpand(int axis) const { return axis == 0 ? expandWidth : expandHeight; }
    void SetChildForceExpand(int axis, bool value) { (axis == 0 ? expandWidth : expandHeight) = value; }

    void Arrange(const Rect& own, float scale) override;
    float PreferredSize(int axis, float scale, float otherAxisSize) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : mainAxis(axis) {}
    template <class T> friend void DescribeLinearLayout(ComponentTypeBuilder<T>& t);

    float spacing = 0;
    bool controlWidth = false, controlHeight = false;
    bool expandWidth = false, expandHeight = false;

private:
    float ChildSize(RectTransform& child, int axis, float scale, float other) const;
    int mainAxis;
};

template <class T>
void DescribeLinearLayout(ComponentTypeBuilder<T>& t) {
    DescribeLayoutGroup(t);
    t.template Field<float>("spacing", &T::spacing);
    t.template Field<bool>("childControlWidth", &T::controlWidth);
    t.template Field<bool>("childControlHeight", &T::controlHeight);
    t.template Field<bool>("childForceExpandWidth", &T::expandWidth);
    t.template Field<bool>("childForceExpandHeight", &T::expandHeight);
}

}  // namespace engine::ui
