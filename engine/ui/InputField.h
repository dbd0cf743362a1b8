#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// A one-line text entry: a tap focuses it; while focused, typed letters, digits and spaces are added
// (up to `characterLimit`, 0 for none), backspace takes the last character off and return ends the
// entry. `textComponent` shows what is typed. There is no on-screen keyboard: the desktop's keys
// type, and code sets the text with SetText.
class InputField : public Selectable {
public:
    int characterLimit = 0;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    bool IsFocused() const { return focused; }
    void SetFocused(bool on) { focused = on && IsInteractable(); }

    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;
    void Update() override;

private:
    PELLAR_FIELDS_FRIEND(InputField);
    void Show();

    Ref<Text> textComponent;
    std::string text;
    bool focused = false;
};

}  // namespace engine::ui
