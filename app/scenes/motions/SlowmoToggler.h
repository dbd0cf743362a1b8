#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Slow motion for a showcase: `Slowmo(true)` runs the whole scene at a quarter speed, `Slowmo(false)`
// at full speed. Buttons and messages reach it with the text "true" or "false".
class SlowmoToggler : public engine::Behaviour {
public:
    static constexpr float SLOW = 0.25f;

    void Slowmo(bool on);
    void SlowmoText(const std::string& on);
};

}  // namespace app
