/*
 * Edits a line of text from the keys pressed in each frame while focused. Update works on a copy
 * and hands it to SetText only if it changed; SetText applies the limit, stores the result and
 * calls Show, which passes it to the text component.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Text.h"

namespace engine::ui {

PELLAR_COMPONENT(InputField) {
    DescribeSelectable(t);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(const std::string& value) {
    text = characterLimit > 0 && static_cast<int>(value.size()) > characterLimit
               ? value.substr(0, static_cast<std::size_t>(characterLimit))
               : value;
    Show();
}

void InputField::OnPointerClick(const PointerEventData&) { SetFocused(true); }

// Shows the text set through the fields, which has not gone through SetText.
void InputField::Start() { Show(); }

void InputField::Update() {
    if (!focused) return;
    // Focus ends before any typing of that frame is read, and the text entered so far stays.
    if (!IsInteractable() || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        focused = false;
        return;
    }
    std::string typed = text;
    if (Input::GetKeyDown(KeyCode::Backspace) && !typed.empty()) {
        // Whole characters: step back over UTF-8 continuation bytes.
        std::size_t end = typed.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) --end;
        // For a two-byte character, end moves from the second byte to the first, and both are
        // erased.
        typed.erase(end);
    }
    // Relies on consecutive key codes. Letters pressed in the same frame are added in alphabetical
    // order, before digits and the space.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>('a' + (k - static_cast<int>(KeyCode::A)));
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed += static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    if (Input::GetKeyDown(KeyCode::Space)) typed += ' ';
    if (typed != text) SetText(typed);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->SetText(text);
}

}  // namespace engine::ui
