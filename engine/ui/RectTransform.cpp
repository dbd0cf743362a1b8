/*
 * Converts between the authored fields (anchors, pivot, offset, size) and a rectangle in canvas
 * units. Compute goes from fields to rect and records the anchored position it used, so later
 * movement can be measured against it. Place and SetSizeWithCurrentAnchors go the other way and
 * write only fields, so rect follows at the next Compute. Parts caches the object's UI components
 * until the shared version changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

PELLAR_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

const Rect& RectTransform::Compute(const Rect& parent, float canvasScale) {
    scale = canvasScale;
    const float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
    const float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
    // Along x, a parent 400 wide at 0 with anchors 0 and 1, sizeDelta -20, pivot 0.5 and offset 10
    // gives width 380, pivot point 210 and left edge 20.
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    rect = {px - w * pivot.x, py - h * pivot.y, w, h};
    laidOutPosition = anchoredPosition;
    return rect;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size, const Rect& parent) {
    // Compute adds sizeDelta to the anchors' span, so the span is taken off here: size 250 over a
    // span of 300 stores -50.
    const float span = axis == 0 ? parent.width * (anchorMax.x - anchorMin.x) : parent.height * (anchorMax.y - anchorMin.y);
    if (axis == 0) sizeDelta.x = size - span;
    else sizeDelta.y = size - span;
}

}  // namespace engine::ui

namespace engine::ui {

int RectTransform::AnimatedPropertyIndex(std::string_view property) const {
    // The order must match the vectors arrays below: index / 2 picks the vector and index % 2 the
    // component, so 5 is anchorMin.y.
    static constexpr std::string_view names[] = {"anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x", "sizeDelta.y",
                                                 "anchorMin.x",        "anchorMin.y",        "anchorMax.x", "anchorMax.y",
                                                 "pivot.x",            "pivot.y"};
    for (int i = 0; i < 10; ++i)
        if (property == names[i]) return i;
    return -1;
}

float RectTransform::GetAnimatedProperty(int index) const {
    const Vector2* vectors[] = {&anchoredPosition, &sizeDelta, &anchorMin, &anchorMax, &pivot};
    return index >= 0 && index < 10 ? (*vectors[index / 2])[index % 2] : 0.0f;
}

void RectTransform::SetAnimatedProperty(int index, float value) {
    // The canvas lays out from these every frame: nothing else to mark.
    Vector2* vectors[] = {&anchoredPosition, &sizeDelta, &anchorMin, &anchorMax, &pivot};
    if (index >= 0 && index < 10) (*vectors[index / 2])[index % 2] = value;
}

void RectTransform::Place(const Rect& desired, const Rect& parent) {
    anchorMin = anchorMax = Vector2(0.0f, 1.0f);
    sizeDelta = desired.Size();
    // The offset runs from the parent's top-left to the pivot point: parent top 600, desired y
    // 500, height 100 and pivot 0.5 give 550 - 600 = -50.
    const Vector2 anchor(parent.x, parent.YMax());
    anchoredPosition = Vector2(desired.x + desired.width * pivot.x, desired.y + desired.height * pivot.y) - anchor;
}

float RectTransform::AuthoredSize(int axis) const {
    // With anchors apart sizeDelta is only a difference from the span, so the last laid out size
    // is returned instead.
    if (anchorMin[axis] == anchorMax[axis]) return sizeDelta[axis];
    return axis == 0 ? rect.width : rect.height;
}

const UiParts& RectTransform::Parts() {
    // partsSeen starts at 0 and the version at 1, so the first call does search. The first
    // component of each kind wins.
    if (partsSeen == partsVersion) return parts;
    parts = UiParts();
    if (SceneObject* o = GetSceneObject()) {
        for (const auto& c : o->Components()) {
            Component* p = c.get();
            if (!parts.graphic) parts.graphic = dynamic_cast<Graphic*>(p);
            if (!parts.mask) parts.mask = dynamic_cast<Mask*>(p);
            if (!parts.group) parts.group = dynamic_cast<CanvasGroup*>(p);
            if (!parts.layout) parts.layout = dynamic_cast<LayoutGroup*>(p);
            if (!parts.sizeFitter) parts.sizeFitter = dynamic_cast<ContentSizeFitter*>(p);
            if (!parts.aspectFitter) parts.aspectFitter = dynamic_cast<AspectRatioFitter*>(p);
            if (!parts.element) parts.element = dynamic_cast<LayoutElement*>(p);
        }
    }
    partsSeen = partsVersion;
    return parts;
}

}  // namespace engine::ui
