/*
 * Shared base of the layout groups. Children selects who takes part, PreferredOf and FlexibleOf
 * answer how much room each one asks for, and AlignmentFraction turns the alignment into a share
 * of the free space.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

LayoutGroup::LayoutGroup() { RectTransform::PartsChanged(); }
LayoutGroup::LayoutGroup(const LayoutGroup& o) : Behaviour(o), padding(o.padding), childAlignment(o.childAlignment) {
    RectTransform::PartsChanged();
}
LayoutGroup::~LayoutGroup() { RectTransform::PartsChanged(); }

// Refills this group's own vector, so the reference holds until the next call on the same group. A
// nested group fills a different one, which lets a parent measure it while looping over its
// children.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    children.clear();
    SceneObject* o = GetSceneObject();
    if (!o) return children;
    for (const auto& child : o->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const UiParts& p = rt->Parts();
        if (p.element && p.element->IgnoreLayout()) continue;
        children.push_back(rt);
    }
    return children;
}

float LayoutGroup::AlignmentFraction(int axis) const {
    // Alignments count across, then down: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1,
    // so 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::PreferredOf(RectTransform& element, int axis, float scale, float otherAxisSize) {
    const UiParts& p = element.Parts();
    // The element's own wish wins, and zero counts as one. Next come a nested layout and then a
    // graphic, if enabled.
    if (p.element && p.element->PreferredSize(axis) >= 0) return p.element->PreferredSize(axis);
    if (p.layout && p.layout->Enabled()) return p.layout->PreferredSize(axis, scale, otherAxisSize);
    if (p.graphic && p.graphic->Enabled()) {
        const float g = p.graphic->PreferredSize(axis, scale, otherAxisSize);
        if (g >= 0) return g;
    }
    return element.AuthoredSize(axis);
}

float LayoutGroup::FlexibleOf(RectTransform& element, int axis) {
    const UiParts& p = element.Parts();
    return p.element ? p.element->Flexible(axis) : 0.0f;
}

}  // namespace engine::ui
