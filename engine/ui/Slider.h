#pragma once
#include "engine/anim/AnimationTarget.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {



// A value between a minimum and a maximum (0 and 1 unless set), shown left to right by a fill
// rectangle (its right anchor follows the value) and an optional handle; pressing or dragging on it
// sets the value where the pointer is when it is interactable. A progress bar is a slider that
// code drives.
class Slider : public Selectable, public AnimationTarget {
public:
    // Clips drive "value" (through SetValue: clamped, listeners called).
    int AnimatedPropertyIndex(std::string_view property) const override { return property == "value" ? 0 : -1; }
    float GetAnimatedProperty(int index) const override { return index == 0 ? value : 0.0f; }
    void SetAnimatedProperty(int index, float v) override {
        if (index == 0) SetValue(v);
    }

    Slider() = default;
    Slider(const Slider& other);

    float Value() const { return value; }
    // Clamped to the range; changes call the listeners.
    void SetValue(float v);
    float NormalizedValue() const;
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    Event<float>& OnValueChanged() { return onValueChanged; }

    bool TakesDrag() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override { OnDrag(data); }
    void Start() override;

private:
    PELLAR_FIELDS_FRIEND(Slider);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float value = 0, minValue = 0, maxValue = 1;
    Ref<RectTransform> fillRect, handleRect;
    Event<float> onValueChanged;
};

}  // namespace engine::ui
