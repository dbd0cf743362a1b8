#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// Sets the engine's target frame rate once at start: EditorFPS in the editor, AndroidFPS on Android
// (-1 asks for the platform's default); other platforms keep theirs.
class TargetFramerate : public engine::Behaviour {
public:
    int EditorFPS = -1;
    int AndroidFPS = -1;

    void Start() override;
};

}  // namespace app
