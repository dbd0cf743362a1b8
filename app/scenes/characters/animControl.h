#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class SceneObject; }

namespace app {

// Plays a character's moods from the buttons "1Key" to "5Key": happy, idle sniffing, sick, take-off
// and hovering.
class animControl : public engine::Behaviour {
public:
    static constexpr const char* BUTTONS[5] = {"1Key", "2Key", "3Key", "4Key", "5Key"};
    static constexpr const char* STATES[5] = {"Happy", "Idle Smell", "Sick(Sneeze)", "Fly Take off", "Fly Idle"};

    engine::Ref<engine::SceneObject> theNPC;

    void Update() override;
};

}  // namespace app
