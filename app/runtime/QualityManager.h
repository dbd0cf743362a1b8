#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/GUIStyle.h"

namespace app {

// A debug overlay: one button per quality level, in level order, down the left of the screen; a
// press sets that level.
class QualityManager : public engine::Behaviour {
public:
    static constexpr float BUTTON_WIDTH = 200.0f;
    static constexpr float BUTTON_HEIGHT = 80.0f;

    void Start() override;
    void OnGUI() override;

private:
    engine::ui::GUIStyle style;
};

}  // namespace app
