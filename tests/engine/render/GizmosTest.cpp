// Editor lines: drawn only while enabled, for the frame they belong to, over the main camera's
// picture; the physics world draws its colliders through them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class GizmosTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, 96, 64, error)) << error;
        rendertest::BlackCamera("Camera", {0, 0, -10});
    }
    void TearDown() override { frames.Stop(); }
    // Pixels of the frame that are not the black background.
    static int Lit(const Image& frame) {
        int n = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) n += frame.Pixel(x, y).g > 60;
        return n;
    }

    testing_support::TestEngine test;
    rendertest::HeadlessFrames frames;
};

TEST_F(GizmosTest, LinesShowOnlyWhileEnabledAndForTheirFrame) {
    Gizmos::DrawLine({-3, 0, 0}, {3, 0, 0});
    EXPECT_EQ(Gizmos::LineCount(), 0);  // off: nothing is kept
    EXPECT_EQ(Lit(frames.Frame()), 0);

    Gizmos::SetEnabled(true);
    Gizmos::SetColor(Color(0, 1, 0, 1));
    Gizmos::DrawLine({-3, 0, 0}, {3, 0, 0});
    EXPECT_EQ(Gizmos::LineCount(), 1);
    test.Get().Step(1.0f / 60.0f);  // a new frame: the old line is gone before it is drawn
    EXPECT_EQ(Gizmos::LineCount(), 0);
}

TEST_F(GizmosTest, ColliderWireframesAreDrawnOverThePicture) {
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<BoxCollider>()->SetSize({4, 3, 1});
    EXPECT_EQ(Lit(frames.Frame()), 0);
    Gizmos::SetEnabled(true);
    const Image frame = frames.Frame();
    EXPECT_GT(Lit(frame), 40);
    // The box's outline, not its inside: the centre stays dark.
    EXPECT_LT(frame.Pixel(48, 32).g, 60);
}

}  // namespace
