// A frame the driver refuses to draw is a failure to read, not a blank picture.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/support/TestEngine.h"

TEST(FailedFrame, ATargetPastTheDriversLimitsFailsTheFrameAndEveryReadOfIt) {
    testing_support::TestEngine test;
    // Declared after test so that it is destroyed first: its destructor still calls into the
    // engine to take the renderer off.
    rendertest::HeadlessFrames frames;
    std::string error;
    ASSERT_TRUE(frames.Start(test, 32, 32, error)) << error;
    engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    frames.Frame();
    EXPECT_FALSE(frames.Renderer().LastFrameFailed());

    engine::Screen::SetSize(40000, 4);  // wider than any renderbuffer a driver allows
    // Steps the engine directly, because frames.Frame() expects its read to succeed and would
    // report a failure here.
    test.Frames(1);
    EXPECT_TRUE(frames.Renderer().LastFrameFailed());
    engine::Image image;
    EXPECT_FALSE(frames.Renderer().ReadFrame(image));
    EXPECT_FALSE(frames.Renderer().SaveScreenshot(test.DataFolder() + "/shot.png", error));
    EXPECT_EQ(error, "the frame for " + test.DataFolder() + "/shot.png could not be drawn (see the lines above)");

    // Back to a size that worked: the failure belongs to the frame that had it and must not stick
    // to the renderer. The log lines are gathered only to explain this check if it fails.
    engine::Screen::SetSize(32, 32);
    test.Frames(1);
    std::string lines;
    for (const auto& l : test.Log().Lines()) lines += l.text + "\n";
    EXPECT_FALSE(frames.Renderer().LastFrameFailed()) << lines;
    EXPECT_TRUE(frames.Renderer().ReadFrame(image));
}
