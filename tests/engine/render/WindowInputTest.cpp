// The window's events as engine input: the left mouse button as the primary pointer, keys with Escape
// as back, the wheel, and resizes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/WindowInput.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestEngine.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

using testing_support::Key;
using testing_support::Mouse;

// Each test feeds hand-made SDL events to a WindowInput and reads the result through the static
// Input and Screen. Handling events alone shows nothing in Input; a TestEngine frame has to run
// after Poll before the pointer and key queries are checked.
class WindowInputTest : public ::testing::Test {
protected:
    // The height of 100 fixes the expected pointer positions: SDL counts y down from the top and
    // the engine up from the bottom, so an SDL y of 20 becomes 100 - 1 - 20 = 79.
    void SetUp() override { engine::Screen::SetSize(200, 100); }
    // Stands for one pass of the event loop: every event is handled first and Flush comes once at
    // the end, which lets several moves count as one.
    void Poll(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) window.Handle(e);
        window.Flush();
    }

    // Declared before window, because window's initialiser takes this engine's input source and
    // members are built in declaration order.
    testing_support::TestEngine test;
    engine::WindowInput window{nullptr, test.InputSource()};
};

TEST_F(WindowInputTest, TheLeftButtonIsThePrimaryPointerFromTheBottomLeft) {
    Poll({Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 79));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);

    // Many moves in one poll: the pointer goes to the last place in one frame.
    Poll({Mouse(SDL_MOUSEMOTION, 11, 20), Mouse(SDL_MOUSEMOTION, 30, 40), Mouse(SDL_MOUSEMOTION, 50, 60)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 39));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);

    // Other buttons are not the pointer.
    Poll({Mouse(SDL_MOUSEBUTTONUP, 50, 60, SDL_BUTTON_RIGHT)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));

    Poll({Mouse(SDL_MOUSEBUTTONUP, 50, 60)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    test.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInputTest, AClickWithinOnePollStillGivesAPressAndARelease) {
    Poll({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), Mouse(SDL_MOUSEBUTTONUP, 100, 50)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The release waits for the second frame, so that the press and the release can each be seen.
    test.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    test.Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInputTest, KeysWheelAndResize) {
    Poll({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)});
    test.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // a quick press still reaches the frame

    Poll({Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYDOWN, SDLK_q, true)});
    // The second frame matters: a press is new for one frame only, so by now Q is held but no
    // longer just pressed.
    test.Frames(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Q));  // auto-repeat is not a new press
    Poll({Key(SDL_KEYUP, SDLK_q)});
    test.Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    Poll({wheel});
    test.Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 320;
    resize.window.data2 = 640;
    // No frame runs before the checks, so the new size has to reach Screen during the poll itself.
    Poll({resize});
    EXPECT_EQ(engine::Screen::Width(), 320);
    EXPECT_EQ(engine::Screen::Height(), 640);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window.CloseRequested());
    Poll({quit});
    EXPECT_TRUE(window.CloseRequested());
}

} // namespace
