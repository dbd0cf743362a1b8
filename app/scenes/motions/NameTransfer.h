#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class InputField;
class Text;
}

namespace app {

// Takes a name from an entry field: StoreName (a button calls it) keeps what was typed and shows it
// in `textDisplay` with a space either side.
class NameTransfer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Text> textDisplay;

    void StoreName();
    const std::string& TheName() const { return theName; }

private:
    std::string theName;
};

}  // namespace app
