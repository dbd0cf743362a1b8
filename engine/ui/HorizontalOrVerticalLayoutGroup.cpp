/*
 * Measures and places children along one main axis, with the other axis as the cross axis.
 * PreferredSize adds child sizes up on the main axis and takes the largest on the cross axis.
 * Arrange needs two passes: the first totals sizes and flexible weights, the second places each
 * child with its share of the space left. Both methods size children through ChildSize.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis, float scale, float other) const {
    return ChildControl(axis) ? PreferredOf(child, axis, scale, other) : child.AuthoredSize(axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis, float scale, float otherAxisSize) {
    const auto& kids = Children();
    const float pad = axis == 0 ? padding.x + padding.y : padding.z + padding.w;
    // The size handed in belongs to the opposite axis, so that axis's padding comes off before
    // children measure against it.
    const float inner = std::max(0.0f, otherAxisSize - (axis == 0 ? padding.z + padding.w : padding.x + padding.y));
    float total = 0;
    for (RectTransform* c : kids) {
        const float s = ChildSize(*c, axis, scale, inner);
        total = axis == mainAxis ? total + s : std::max(total, s);
    }
    if (axis == mainAxis && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& own, float scale) {
    const auto& kids = Children();
    if (kids.empty()) return;
    const Rect inner{own.x + padding.x, own.y + padding.w, std::max(0.0f, own.width - padding.x - padding.y),
                     std::max(0.0f, own.height - padding.z - padding.w)};
    const int cross = 1 - mainAxis;
    const float mainSpace = mainAxis == 0 ? inner.width : inner.height;
    const float crossSpace = cross == 0 ? inner.width : inner.height;

    // Main-axis sizes first (text heights depend on their width, known from the cross axis when
    // the column controls widths).
    float used = spacing * static_cast<float>(kids.size() - 1), flexible = 0;
    for (RectTransform* c : kids) {
        const float crossSize = ChildControl(cross) && ChildForceExpand(cross) ? crossSpace : ChildSize(*c, cross, scale, mainSpace);
        used += ChildSize(*c, mainAxis, scale, crossSize);
        // Force expand gives every child a weight of at least 1, so children with no flexible
        // weight still share the space.
        flexible += ChildForceExpand(mainAxis) ? std::max(1.0f, FlexibleOf(*c, mainAxis)) : FlexibleOf(*c, mainAxis);
    }
    const float free = mainSpace - used;
    // With 60 units free and weights 1 and 2, each weight unit gets 20, so the children grow by 20
    // and 40. Sizes the group does not control are never stretched.
    const float extraPerWeight = free > 0 && flexible > 0 && ChildControl(mainAxis) ? free / flexible : 0.0f;
    // Free space that no child takes up shifts the whole run by the alignment instead. When
    // children overflow, the run starts at the leading edge.
    float pos = free > 0 && extraPerWeight == 0 ? free * AlignmentFraction(mainAxis) : 0.0f;
    for (RectTransform* c : kids) {
        float crossSize = ChildControl(cross) && ChildForceExpand(cross) ? crossSpace : ChildSize(*c, cross, scale, mainSpace);
        // An uncontrolled child is only cut down to the cross space here, never enlarged to fill
        // it.
        if (!ChildControl(cross) && ChildForceExpand(cross)) crossSize = std::min(crossSize, crossSpace);
        // Must repeat the first pass's measurement, as the free space was worked out from those
        // sizes.
        float size = ChildSize(*c, mainAxis, scale, crossSize);
        const float weight = ChildForceExpand(mainAxis) ? std::max(1.0f, FlexibleOf(*c, mainAxis)) : FlexibleOf(*c, mainAxis);
        size += extraPerWeight * weight;
        const float crossPos = (crossSpace - crossSize) * AlignmentFraction(cross);
        Rect r;
        // Y grows upward, so offsets from the top are subtracted from YMax, along with the child's
        // own height to reach its bottom edge.
        if (mainAxis == 0) r = {inner.x + pos, inner.YMax() - crossPos - crossSize, size, crossSize};
        else r = {inner.x + crossPos, inner.YMax() - pos - size, crossSize, size};
        c->Place(r, own);
        pos += size + spacing;
    }
}

}  // namespace engine::ui
