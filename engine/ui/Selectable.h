#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {


// Base of the controls a person presses: whether it is interactable, and the tint it gives its
// target graphic for the normal, pressed and disabled states (the graphic's own colour stays as
// set; the tint multiplies it).
class Selectable : public Behaviour, public PointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and under no canvas group that says otherwise.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    bool IsPressed() const { return pressed; }

    Color NormalColor() const { return normalColor; }
    Color PressedColor() const { return pressedColor; }
    Color DisabledColor() const { return disabledColor; }
    void SetColors(const Color& normal, const Color& pressedTint, const Color& disabled);

    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ApplyTint();
    template <class T> friend void DescribeSelectable(ComponentTypeBuilder<T>& t);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

private:
    bool pressed = false;
};

template <class T>
void DescribeSelectable(ComponentTypeBuilder<T>& t) {
    t.template Field<bool>("interactable", &T::interactable);
    t.template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic);
    t.template Field<Color>("normalColor", &T::normalColor);
    t.template Field<Color>("pressedColor", &T::pressedColor);
    t.template Field<Color>("disabledColor", &T::disabledColor);
}

}  // namespace engine::ui
