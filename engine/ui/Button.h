#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that clicks when pressed and released on it (not dragged away): its click event calls
// the listeners added by code (each removable by its identity, also while the click runs: the
// change holds from the next click) and then those written in content ("onClick").
class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& other);  // listeners added by code stay with the original

    Event<>& OnClick() { return onClick; }
    // What a click does, also for a scripted tap: nothing when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    PELLAR_FIELDS_FRIEND(Button);
    Event<> onClick;
    std::vector<PersistentCall> contentListeners;
};

}  // namespace engine::ui
