#include "app/runtime/ProjectionPlaneCamera.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/Utils.h"
#include "app/runtime/ProjectionGyroscope.h"
#include "app/runtime/ProjectionPlane.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "tests/app/runtime/RuntimeFixture.h"

using app::ProjectionPlane;
using app::ProjectionPlaneCamera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;
using runtimetest::Near;

namespace {

class ProjectionCameraTest : public runtimetest::RuntimeFixture {
protected:
    void SetUp() override {
        screenObject = Make("Screen");
        plane = screenObject->AddComponent<ProjectionPlane>();
        eye = Make("Eye");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(1000.0f);
        projection = eye->AddComponent<ProjectionPlaneCamera>();
        projection->ProjectionScreen = plane;
        projection->ClampNearPlane = false;
        eye->GetTransform().SetPosition(Vector3(0, 0, -10));
    }
    // Normalised device coordinates of a world point under the camera's current matrices.
    Vector3 Ndc(const Vector3& world) const {
        const Vector4 clip = camera->ProjectionMatrix() * (camera->WorldToCameraMatrix() * Vector4(world, 1.0f));
        return Vector3(clip) / clip.w;
    }
    void ExpectCornersOnTheViewportCorners() const {
        EXPECT_TRUE(Near(Ndc(plane->BottomLeft()), Vector3(-1, -1, Ndc(plane->BottomLeft()).z), 1e-4f));
        EXPECT_TRUE(Near(Ndc(plane->BottomRight()), Vector3(1, -1, Ndc(plane->BottomRight()).z), 1e-4f));
        EXPECT_TRUE(Near(Ndc(plane->TopLeft()), Vector3(-1, 1, Ndc(plane->TopLeft()).z), 1e-4f));
        EXPECT_TRUE(Near(Ndc(plane->TopRight()), Vector3(1, 1, Ndc(plane->TopRight()).z), 1e-4f));
    }
    static void ExpectMatrix(const Matrix4x4& got, const Matrix4x4& want, float tol = 1e-5f) {
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(got(row, col), want(row, col), tol) << "[" << row << "][" << col << "]";
    }
    engine::SceneObject* screenObject = nullptr;
    engine::SceneObject* eye = nullptr;
    ProjectionPlane* plane = nullptr;
    engine::Camera* camera = nullptr;
    ProjectionPlaneCamera* projection = nullptr;
};

struct ExtentsCase {
    const char* name;
    Vector3 eye;
    bool clampNear;
    float wantNear, wantLeft, wantRight, wantBottom, wantTop;
};

class ExtentsTest : public ProjectionCameraTest, public ::testing::WithParamInterface<ExtentsCase> {};

TEST_P(ExtentsTest, FrustumExtentsAtTheNearPlane) {
    const ExtentsCase& c = GetParam();
    projection->ClampNearPlane = c.clampNear;
    projection->MaxEyeOffset = -1.0f;  // these cases place the eye anywhere, past the edge too
    eye->GetTransform().SetPosition(c.eye);
    Step();
    EXPECT_NEAR(projection->Near(), c.wantNear, 1e-5f);
    EXPECT_NEAR(camera->NearClipPlane(), c.wantNear, 1e-5f);
    EXPECT_NEAR(projection->Left(), c.wantLeft, 1e-5f);
    EXPECT_NEAR(projection->Right(), c.wantRight, 1e-5f);
    EXPECT_NEAR(projection->Bottom(), c.wantBottom, 1e-5f);
    EXPECT_NEAR(projection->Top(), c.wantTop, 1e-5f);

    const float n = c.wantNear, f = 1000.0f, l = c.wantLeft, r = c.wantRight, b = c.wantBottom, t = c.wantTop;
    Matrix4x4 want = Matrix4x4::Zero();
    want(0, 0) = 2 * n / (r - l);
    want(0, 2) = (r + l) / (r - l);
    want(1, 1) = 2 * n / (t - b);
    want(1, 2) = (t + b) / (t - b);
    want(2, 2) = -(f + n) / (f - n);
    want(2, 3) = -2 * f * n / (f - n);
    want(3, 2) = -1;
    ExpectMatrix(camera->ProjectionMatrix(), want, 1e-4f);
    ExpectCornersOnTheViewportCorners();
}

INSTANTIATE_TEST_SUITE_P(
    ProjectionCamera, ExtentsTest,
    ::testing::Values(ExtentsCase{"Centred", {0, 0, -10}, false, 0.3f, -0.12f, 0.12f, -0.0675f, 0.0675f},
                      ExtentsCase{"CentredNearClamped", {0, 0, -10}, true, 10.0f, -4.0f, 4.0f, -2.25f, 2.25f},
                      ExtentsCase{"Asymmetric", {2, 0, -10}, false, 0.3f, -6 * 0.03f, 2 * 0.03f, -0.0675f, 0.0675f},
                      ExtentsCase{"AsymmetricNearClamped", {2, -1, -5}, true, 5.0f, -6.0f, 2.0f, -1.25f, 3.25f},
                      // Far off to the side the window is still seen, only more obliquely.
                      ExtentsCase{"BeyondTheEdge", {9, 0, -2}, false, 0.3f, -13 * 0.15f, -5 * 0.15f, -2.25f * 0.15f, 2.25f * 0.15f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ProjectionCameraTest, ViewMatrixOfAnUnturnedCamera) {
    Step();
    Matrix4x4 want = Matrix4x4::Identity();
    want(2, 2) = -1;
    want(2, 3) = -10;
    ExpectMatrix(camera->WorldToCameraMatrix(), want);
    EXPECT_TRUE(Near(Vector3(camera->WorldToCameraMatrix() * Vector4(0, 0, 0, 1)), Vector3(0, 0, -10)));
    // A point beyond the window lies further down -z.
    EXPECT_LT((camera->WorldToCameraMatrix() * Vector4(0, 0, 5, 1)).z, -10.0f);
    EXPECT_TRUE(Near(projection->EyePos(), Vector3(0, 0, -10)));
    // Eye plus the four corner vectors: four times the window's centre less three times the eye.
    EXPECT_TRUE(Near(projection->ViewDir(), Vector3(0, 0, 30)));
}

TEST_F(ProjectionCameraTest, TurnedWindowSeenFromItsFront) {
    // Window turned and moved: the corners still land on the viewport's corners when the camera is
    // turned with it, and the window's normal gives the near distance.
    screenObject->GetTransform().SetPosition(Vector3(3, 1, 4));
    screenObject->GetTransform().SetRotation(engine::Quat::Euler(10, 35, 5));
    screenObject->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    eye->GetTransform().SetRotation(engine::Quat::Euler(10, 35, 5));
    projection->ClampNearPlane = true;
    Step();  // the plane's corners of this frame
    const Vector3 centre = plane->BottomLeft() + (plane->TopRight() - plane->BottomLeft()) * 0.5f;
    eye->GetTransform().SetPosition(centre + plane->DirNormal() * 12.0f + plane->DirRight() * 3.0f);
    Step();
    EXPECT_NEAR(camera->NearClipPlane(), 12.0f, 1e-3f);
    EXPECT_NEAR(projection->Left(), -8 - 3, 1e-3f);
    EXPECT_NEAR(projection->Right(), 8 - 3, 1e-3f);
    ExpectCornersOnTheViewportCorners();
}

TEST_F(ProjectionCameraTest, CameraTurnedAgainstTheWindowTurnsOnlyTheView) {
    Step();
    const Matrix4x4 straight = camera->WorldToCameraMatrix();
    const float left = projection->Left(), top = projection->Top();
    const engine::Quaternion turn = engine::Quat::Euler(0, 20, 0);
    eye->GetTransform().SetRotation(turn);
    Step();
    EXPECT_FLOAT_EQ(projection->Left(), left);
    EXPECT_FLOAT_EQ(projection->Top(), top);
    // M x R x T: R turns by the inverse of the camera's turn relative to the window.
    Matrix4x4 m = Matrix4x4::Identity();
    m(2, 2) = -1;
    const Matrix4x4 want = m * Matrix4x4::Rotate(engine::Quat::Inverse(turn)) * Matrix4x4::Translate(Vector3(0, 0, 10));
    ExpectMatrix(camera->WorldToCameraMatrix(), want);
    EXPECT_FALSE(camera->WorldToCameraMatrix() == straight);
}

TEST_F(ProjectionCameraTest, UsesThisFramesEyeAndCorners) {
    // The eye is moved by the parallax component during this frame's updates, and the plane is moved
    // before its own update: the camera pass afterwards must see both.
    auto* parallax = eye->AddComponent<app::ProjectionGyroscope>();
    parallax->AutoRotate = true;
    parallax->CameraDistanceMin = -10;
    parallax->CameraDistanceMax = -14;
    projection->ClampNearPlane = true;
    projection->MaxEyeOffset = -1.0f;  // the eye goes where the parallax puts it: this checks the order
    for (int frame = 0; frame < 30; ++frame) {
        screenObject->GetTransform().SetPosition(Vector3(0, 0.1f * static_cast<float>(frame), 0));
        Step();
        ASSERT_TRUE(Near(projection->EyePos(), eye->GetTransform().Position())) << "frame " << frame;
        ExpectCornersOnTheViewportCorners();
        if (HasFailure()) break;
    }
}

TEST_F(ProjectionCameraTest, EyeOnOrBehindTheWindowKeepsTheLastGoodMatrices) {
    projection->ClampNearPlane = true;
    Step();
    const Matrix4x4 view = camera->WorldToCameraMatrix(), proj = camera->ProjectionMatrix();
    ASSERT_FLOAT_EQ(camera->NearClipPlane(), 10.0f);
    for (float z : {0.0f, 3.0f}) {
        SCOPED_TRACE(z);
        eye->GetTransform().SetPosition(Vector3(1, 1, z));
        Step(3);
        EXPECT_FALSE(projection->EyeInFront());
        EXPECT_TRUE(camera->WorldToCameraMatrix() == view);
        EXPECT_TRUE(camera->ProjectionMatrix() == proj);
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), 10.0f);
        std::string reason;
        EXPECT_TRUE(camera->CanRender(reason)) << reason;
    }
    EXPECT_EQ(log.Count(ProjectionPlaneCamera::EYE_BEHIND_WARNING), 1);
    // Back in front: the projection follows again, and a later trip behind warns again.
    eye->GetTransform().SetPosition(Vector3(0, 0, -5));
    Step();
    EXPECT_TRUE(projection->EyeInFront());
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 5.0f);
    ExpectCornersOnTheViewportCorners();
    eye->GetTransform().SetPosition(Vector3(0, 0, 1));
    Step();
    EXPECT_EQ(log.Count(ProjectionPlaneCamera::EYE_BEHIND_WARNING), 2);
}

TEST_F(ProjectionCameraTest, EyeBehindBeforeAnyGoodFrameLeavesTheCamerasOwnMatrices) {
    eye->GetTransform().SetPosition(Vector3(0, 0, 2));
    Step();
    EXPECT_FALSE(camera->HasCustomProjectionMatrix());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
}

TEST_F(ProjectionCameraTest, WindowScaledToNothingKeepsTheLastGoodMatrices) {
    Step();
    const Matrix4x4 proj = camera->ProjectionMatrix();
    screenObject->GetTransform().SetLocalScale(Vector3(0, 1, 1));
    Step();
    EXPECT_TRUE(camera->ProjectionMatrix() == proj);
    EXPECT_TRUE(camera->ProjectionMatrix().IsFinite());
    EXPECT_TRUE(camera->WorldToCameraMatrix().IsFinite());
}

TEST_F(ProjectionCameraTest, WithoutAScreenTheCameraKeepsItsMatrices) {
    projection->ProjectionScreen = nullptr;
    Step(3);
    EXPECT_FALSE(camera->HasCustomProjectionMatrix());
    EXPECT_FALSE(camera->HasCustomWorldToCameraMatrix());
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_EQ(log.Count("ProjectionPlaneCamera"), 0);
    // A screen that goes away mid-run: the last matrices stay.
    projection->ProjectionScreen = plane;
    engine::Object::Destroy(screenObject);  // gone at the end of this frame
    Step();
    const Matrix4x4 proj = camera->ProjectionMatrix();
    ASSERT_TRUE(camera->HasCustomProjectionMatrix());
    eye->GetTransform().SetPosition(Vector3(5, 5, -3));
    Step(2);
    EXPECT_TRUE(camera->ProjectionMatrix() == proj);
}

TEST_F(ProjectionCameraTest, WithoutACameraItReportsOnce) {
    engine::SceneObject* bare = Make("Bare");
    bare->GetTransform().SetPosition(Vector3(0, 0, -10));
    auto* orphan = bare->AddComponent<ProjectionPlaneCamera>();
    orphan->ProjectionScreen = plane;
    Step(3);
    EXPECT_EQ(log.Count("ProjectionPlaneCamera: no Camera on this object"), 1);
    // A camera added later is picked up.
    auto* late = bare->AddComponent<engine::Camera>();
    Step();
    EXPECT_TRUE(late->HasCustomProjectionMatrix());
}

TEST_F(ProjectionCameraTest, ScreenPointsAtTheWindowsDistanceLieOnTheWindow) {
    engine::Screen::SetSize(1600, 900);
    eye->GetTransform().SetPosition(Vector3(2, -1, -10));  // off-centre: the frustum is asymmetric
    Step();
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // The point's own z is replaced by the distance given.
    const Case cases[] = {{{0, 0, 99}, plane->BottomLeft()},
                          {{1600, 0, 0}, plane->BottomRight()},
                          {{0, 900, -5}, plane->TopLeft()},
                          {{1600, 900, 0}, plane->TopRight()},
                          {{800, 450, 0}, Vector3(0, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_TRUE(Near(app::Utils::ScreenToWorldPoint(*camera, c.screen, 10.0f), c.world, 1e-3f)) << c.screen.x << "," << c.screen.y;
    // Twice as far from the eye: twice as far along the ray through the same pixel.
    const Vector3 eyePos(2, -1, -10);
    EXPECT_TRUE(Near(app::Utils::ScreenToWorldPoint(*camera, Vector3(0, 0, 0), 20.0f), eyePos + (plane->BottomLeft() - eyePos) * 2.0f, 1e-3f));
}

}  // namespace
