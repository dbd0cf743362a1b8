/*
 * Copies the entry field's text into theName, then shows it in the label; either reference may be
 * unset.
 */
#include "app/scenes/motions/NameTransfer.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace app {

void NameTransfer::StoreName() {
    // Without an input field the last stored name stays and is shown again.
    if (const engine::ui::InputField* field = inputField.Get()) theName = field->GetText();
    if (engine::ui::Text* display = textDisplay.Get()) display->SetText(" " + theName + " ");
}

PELLAR_COMPONENT(NameTransfer) {
    t.Field("inputField", &NameTransfer::inputField);
    t.Field("textDisplay", &NameTransfer::textDisplay);
    t.Operation("StoreName", &NameTransfer::StoreName);
}

}  // namespace app
