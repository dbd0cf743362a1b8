// The whole window chain rendered headless: the plane takes the screen's ratio, the eye moves (placed,
// or by the parallax component under gyroscope input), the projection camera rebuilds its matrices
// after the frame's updates, and the renderer draws through them. Markers lying in the window at its
// four corners must stay at the image's corners from every eye position, while a ball behind the
// window shifts in the image exactly as the line from the eye through it crosses the window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ProjectionGyroscope.h"
#include "app/runtime/ProjectionPlane.h"
#include "app/runtime/ProjectionPlaneCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vector3;
using namespace rendertest;

constexpr int W = 90, H = 160;          // portrait screen, 9 : 16
constexpr float WINDOW_H = 8.0f;         // the window's height; its width follows the screen: 4.5
constexpr float MARKER = 0.8f;           // side of a corner marker: 8 pixels of it show in each corner
constexpr float BALL_DEPTH = 6.0f;       // the ball's distance behind the window
constexpr float BALL_SIZE = 0.8f;

const Image::Rgba BACKGROUND = rendertest::BLACK;

std::shared_ptr<engine::Material> Unlit(Color c) { return rendertest::Colored("Unlit/Color", c); }

class ProjectionChainRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, W, H, error)) << error;

        SceneObject* window = SceneObject::Create("Window");
        plane = window->AddComponent<app::ProjectionPlane>();
        plane->Size = {6.0f, WINDOW_H};  // the width is replaced from the screen's ratio at start
        plane->AutoAspectRatio = true;

        SceneObject* rig = SceneObject::Create("Eye");
        eye = SceneObject::Create("Main Camera", rig);
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
        projection = eye->AddComponent<app::ProjectionPlaneCamera>();
        projection->ProjectionScreen = plane;
        projection->MaxEyeOffset = -1.0f;  // eyes anywhere: these check the chain, not the framing

        // A hair behind the window, so the near plane (clamped into the window) keeps them.
        const float hw = 0.5f * 4.5f, hh = 0.5f * WINDOW_H, z = 0.002f;
        Quad({-hw, hh, z}, Color(1, 0, 0, 1));   // top left
        Quad({hw, hh, z}, Color(0, 1, 0, 1));    // top right
        Quad({-hw, -hh, z}, Color(0, 0, 1, 1));  // bottom left
        Quad({hw, -hh, z}, Color(1, 1, 0, 1));   // bottom right

        SceneObject* ball = SceneObject::Create("Ball");
        ball->GetTransform().SetPosition({0, 0, BALL_DEPTH});
        ball->GetTransform().SetLocalScale(Vector3(BALL_SIZE));
        ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Sphere());
        ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Unlit(Color(1, 1, 1, 1)));
    }
    void TearDown() override { frames.Stop(); }

    void Quad(Vector3 centre, Color color) {
        SceneObject* o = SceneObject::Create("Marker");
        o->GetTransform().SetPosition(centre);
        o->GetTransform().SetLocalScale(Vector3(MARKER, MARKER, 1));
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Quad());
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Unlit(color));
    }

    Image Frame(int count = 1) { return frames.Frame(count); }

    // The corners of the image show the four markers, 8 pixels of each, and nothing further in.
    static void ExpectMarkersAtTheCorners(const Image& image, const std::string& where) {
        struct Corner {
            int x, y, inX, inY;  // the corner pixel and the direction into the image
            Image::Rgba color;
        };
        const Corner corners[] = {
            {0, 0, 1, 1, RED}, {W - 1, 0, -1, 1, GREEN}, {0, H - 1, 1, -1, BLUE}, {W - 1, H - 1, -1, -1, YELLOW}};
        for (const Corner& c : corners) {
            for (int k : {0, 3, 6}) {
                EXPECT_TRUE(NearColor(image.Pixel(c.x + k * c.inX, c.y + k * c.inY), c.color, 8))
                    << where << ": corner (" << c.x << ", " << c.y << ") + " << k;
            }
            // One pixel past the marker's inner edges lies outside it.
            EXPECT_TRUE(NearColor(image.Pixel(c.x + 9 * c.inX, c.y + 3 * c.inY), BACKGROUND, 8)) << where;
            EXPECT_TRUE(NearColor(image.Pixel(c.x + 3 * c.inX, c.y + 9 * c.inY), BACKGROUND, 8)) << where;
        }
    }

    // The mean pixel position (x from the left, y from the top) of the ball's white, or (-1, -1).
    static engine::Vector2 BallCentre(const Image& image) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (NearColor(image.Pixel(x, y), WHITE, 40)) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
        if (n == 0) return {-1, -1};
        return {static_cast<float>(sx / n), static_cast<float>(sy / n)};
    }

    // Where the line from the eye through the ball's centre crosses the window, in image pixels.
    static engine::Vector2 ExpectedBallCentre(Vector3 eyePos) {
        const float t = -eyePos.z / (BALL_DEPTH - eyePos.z);
        const float wx = eyePos.x + t * (0 - eyePos.x), wy = eyePos.y + t * (0 - eyePos.y);
        return {(wx + 2.25f) / 4.5f * W, (0.5f * WINDOW_H - wy) / WINDOW_H * H};
    }

    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
    app::ProjectionPlane* plane = nullptr;
    SceneObject* eye = nullptr;
    engine::Camera* camera = nullptr;
    app::ProjectionPlaneCamera* projection = nullptr;
};

TEST_F(ProjectionChainRender, CornersStayPutWhileTheBallBehindShiftsWithTheEye) {
    const Vector3 eyes[] = {{0, 0, -10}, {2, 0, -10}, {-1.5f, 1.2f, -8}, {0.8f, -2.5f, -14}, {-2.5f, -1, -5}};
    std::vector<float> ballX;
    for (const Vector3& e : eyes) {
        eye->GetTransform().SetLocalPosition(e);
        const Image image = Frame();
        const std::string where = "eye (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) + ")";
        ASSERT_NEAR(plane->Size.x, 4.5f, 1e-4f);
        ExpectMarkersAtTheCorners(image, where);
        const engine::Vector2 got = BallCentre(image), want = ExpectedBallCentre(e);
        EXPECT_NEAR(got.x, want.x, 1.0f) << where;
        EXPECT_NEAR(got.y, want.y, 1.0f) << where;
        ballX.push_back(got.x);
    }
    // Two units to the right, the ball's image has moved right against the fixed corners: the scene
    // behind the window parallaxes (by its depth's share, 6 / 16 of the eye's step).
    EXPECT_NEAR(ballX[1] - ballX[0], 2.0f * 6.0f / 16.0f / 4.5f * W, 1.0f);
}

TEST_F(ProjectionChainRender, TheParallaxComponentMovesTheEyeAndTheCornersStillHold) {
    auto* parallax = eye->AddComponent<app::ProjectionGyroscope>();
    parallax->MaxCameraAngleX = 2.0f;
    parallax->MaxCameraAngleY = 2.0f;
    parallax->CameraDistanceMin = -10.0f;
    parallax->CameraDistanceMax = -12.0f;
    test.InputSource().SetSensors(true, true);
    Frame();  // the source is chosen before the first frame

    struct Pose {
        Vector3 rate;  // rad/s about the device's axes
        int frames;
    };
    const Pose poses[] = {{{0.6f, 0, 0}, 30}, {{0, -0.6f, 0}, 40}, {{-0.9f, 0.4f, 0}, 60},
                          {{0, 0, 0}, 150}};  // still: after 2 s the eye starts back to the centre
    Vector3 previous = eye->GetTransform().Position();
    for (const Pose& p : poses) {
        test.InputSource().SetGyro(p.rate);
        const Image image = Frame(p.frames);
        const Vector3 e = eye->GetTransform().Position();
        const std::string where = "eye (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) + ")";
        EXPECT_GT(glm::length(e - previous), 0.2f) << where << ": the eye did not move";
        previous = e;
        ExpectMarkersAtTheCorners(image, where);
        const engine::Vector2 got = BallCentre(image), want = ExpectedBallCentre(e);
        EXPECT_NEAR(got.x, want.x, 1.0f) << where;
        EXPECT_NEAR(got.y, want.y, 1.0f) << where;
    }
    EXPECT_EQ(log.Count("Error"), 0) << log.All();
}

}  // namespace
