// In a desktop window on a host without motion sensors, dragging with the mouse is the touch drag the
// parallax falls back to: the window's mouse events reach the eye through the primary pointer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/runtime/ProjectionGyroscope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/WindowInput.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::Mouse;

TEST(WindowDragParallax, MouseDragsMoveTheEyeWhenTheHostHasNoSensors) {
    testing_support::TestEngine test;
    engine::Screen::SetSize(540, 1170);
    test.InputSource().SetSensors(false, false);
    engine::WindowInput window{nullptr, test.InputSource()};
    auto poll = [&](std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) window.Handle(e);
        window.Flush();
    };

    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera", engine::SceneObject::Create("Eye"));
    auto* parallax = eye->AddComponent<app::ProjectionGyroscope>();
    test.Frames(1);
    EXPECT_EQ(test.Log().Count("Gyroscope/Accelerometer not available. Falling back to touch input."), 1);

    // Pressed, then held 100 pixels to the right of where it went down: y gains 100/60 a frame.
    poll({Mouse(SDL_MOUSEBUTTONDOWN, 200, 600)});
    test.Frames(1);
    poll({Mouse(SDL_MOUSEMOTION, 300, 600)});
    test.Frames(6);
    EXPECT_NEAR(parallax->TargetAngles().y, 6 * 100.0f / 60.0f, 1e-3f);
    EXPECT_EQ(parallax->TargetAngles().x, 0.0f);
    EXPECT_GT(eye->GetTransform().LocalPosition().y, 0.5f);

    // Released: no more input. A drag downwards in window rows is upwards on the screen: x falls.
    poll({Mouse(SDL_MOUSEBUTTONUP, 300, 600)});
    test.Frames(2);
    const float y = parallax->TargetAngles().y;
    poll({Mouse(SDL_MOUSEBUTTONDOWN, 200, 600)});
    test.Frames(1);
    poll({Mouse(SDL_MOUSEMOTION, 200, 660)});
    test.Frames(3);
    EXPECT_EQ(parallax->TargetAngles().y, y);
    EXPECT_NEAR(parallax->TargetAngles().x, 3 * 60.0f / 60.0f, 1e-3f);
}

}  // namespace
