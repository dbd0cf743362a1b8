/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and the handle. Presses
 * and drags are turned into a value by SetFromPointer and go through SetValue, as range changes
 * and animation do, so clamping, redrawing and notifying happen in one place. Start clamps the
 * initial value without telling listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

PELLAR_COMPONENT(Slider) {
    DescribeSelectable(t);
    t.Field("value", &Slider::value);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
}

// Listeners are not copied: the copy starts with an event of its own.
Slider::Slider(const Slider& o)
    : Selectable(o), value(o.value), minValue(o.minValue), maxValue(o.maxValue), fillRect(o.fillRect),
      handleRect(o.handleRect) {}

void Slider::Start() {
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateVisuals();
}

// Holds for a reversed range too: from 10 to 0, a value of 7 gives (7 - 10) / (0 - 10) = 0.3.
float Slider::NormalizedValue() const { return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Clamps the old value to the new range; listeners hear of it only if that moved it.
    SetValue(value);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    const bool changed = v != value;
    value = v;
    // Runs even when the value is unchanged, since SetRange may have moved the range around it.
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({n, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({n, handle->AnchorMin().y});
        handle->SetAnchorMax({n, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // Along the fill's parent (the track) when there is one, else along the slider itself.
    RectTransform* area = nullptr;
    // The fill's own width follows the value, so it can't be what the pointer is measured against.
    if (RectTransform* fill = fillRect.Get(); fill && fill->GetSceneObject()->Parent())
        area = fill->GetSceneObject()->Parent()->GetComponent<RectTransform>();
    if (!area && GetSceneObject()) area = GetSceneObject()->GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->ScreenRect();
    if (r.width <= 0) return;
    // A track at x 100 and 200 wide, pressed at 150, gives 0.25, which is 2.5 in a range of 0 to
    // 10.
    SetValue(minValue + (maxValue - minValue) * std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine::ui
