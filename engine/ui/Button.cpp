/*
 * Runs a button's click: pointer clicks and scripted ones both go through Press, so the
 * interactable check there covers the two.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

PELLAR_COMPONENT(Button) {
    DescribeSelectable(t);
    t.Field("onClick", &Button::contentListeners);
    t.Operation("Press", &Button::Press);
}

Button::Button(const Button& o) : Selectable(o), contentListeners(o.contentListeners) {}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    for (const PersistentCall& call : contentListeners) call.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine::ui
