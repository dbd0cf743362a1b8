#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class RectTransform;

// Base of the layout groups: places the active children of its object (those with a rectangle and
// not ignoring layout) inside its rectangle less padding, in the canvas's layout pass. Padding is
// left, right, top, bottom in canvas units.
class LayoutGroup : public Behaviour {
public:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    Vector4 Padding() const { return padding; }
    void SetPadding(Vector4 value) { padding = value; }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { childAlignment = value; }

    // Sets the children's rectangles (anchors, position, size) inside own (canvas units).
    virtual void Arrange(const Rect& own, float scale) = 0;
    // The size the group needs on an axis for its children as they are.
    virtual float PreferredSize(int axis, float scale, float otherAxisSize) = 0;

    // The size an element would like on an axis: its layout element's, its group's, its graphic's,
    // else its rectangle as set. Canvas units.
    static float PreferredOf(RectTransform& element, int axis, float scale, float otherAxisSize);
    static float FlexibleOf(RectTransform& element, int axis);

protected:
    // The children that take part, in order (kept between frames).
    const std::vector<RectTransform*>& Children();
    // Where along free space alignment puts content: 0 start, 0.5 middle, 1 end (x left to right,
    // y top to bottom).
    float AlignmentFraction(int axis) const;
    template <class T> friend void DescribeLayoutGroup(ComponentTypeBuilder<T>& t);

    Vector4 padding{0.0f};
    TextAnchor childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> children;
};

template <class T>
void DescribeLayoutGroup(ComponentTypeBuilder<T>& t) {
    t.template Field<Vector4>("padding", &T::padding);
    t.template Field<TextAnchor>("childAlignment", &T::childAlignment);
}

}  // namespace engine::ui
