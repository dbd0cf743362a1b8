#pragma once
// The stage of the tap and drag component tests: a portrait phone screen with the main camera ten units
// in front of the origin looking at it, stepped at 64 frames a second, and taps at a screen point.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace testing_support {

class TapFixture : public runtimetest::RuntimeFixture {
protected:
    static constexpr float TICK = 1.0f / 64.0f;
    inline static const engine::Vector2 CENTRE{540, 960};

    TapFixture() { SetUpStage(); }
    // A new engine on the same stage, for each case of a table.
    void Restart() {
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        engine::Input::SetSource(&input);
        SetUpStage();
    }
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }
    // Press on one frame, release on the next.
    void Tap(engine::Vector2 at = CENTRE) {
        input.PointerDown(at);
        Tick();
        input.PointerUp();
        Tick();
    }

private:
    void SetUpStage() {
        engine::Screen::SetSize(1080, 1920);
        engine::SceneObject* cam = Make("Camera");
        cam->tag = "MainCamera";
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
};

}  // namespace testing_support
