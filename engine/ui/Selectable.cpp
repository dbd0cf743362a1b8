/*
 * Keeps a control's interactable and pressed state and shows it as a tint on a target graphic.
 * Setters, pointer events, enabling and disabling all end in ApplyTint, so the graphic follows the
 * state without being polled.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// pressed is left out, so a copy does not take over a press in progress.
Selectable::Selectable(const Selectable& o)
    : Behaviour(o), PointerHandler(o), interactable(o.interactable), targetGraphic(o.targetGraphic),
      normalColor(o.normalColor), pressedColor(o.pressedColor), disabledColor(o.disabledColor) {}

void Selectable::Awake() {
    // Without a target set, the control tints the graphic on its own object.
    if (!targetGraphic.IsSet() && GetSceneObject()) targetGraphic = GetSceneObject()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // One CanvasGroup that is not interactable, on this object or an ancestor, is enough to block
    // the control.
    for (const SceneObject* o = GetSceneObject(); o; o = o->Parent()) {
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && !g->Interactable()) return false;
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic = g;
    ApplyTint();
}

void Selectable::SetColors(const Color& normal, const Color& pressedTint, const Color& disabled) {
    normalColor = normal;
    pressedColor = pressedTint;
    disabledColor = disabled;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed. Only the control's own flag counts here, so a blocking
    // CanvasGroup does not change the colour.
    g->SetTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not guarded by IsInteractable: a press must end even if the control was blocked after it
    // began.
    pressed = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

}  // namespace engine::ui
