// Camera matrices and conversions without drawing: automatic matrices from the transform, replaced ones,
// and screen/world round trips and rays that follow whichever matrices the camera has.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

// The tolerance is absolute and applies to each component on its own. These are EXPECT checks, so
// a mismatch in x still reports y and z, and the label tells apart calls that share a loop.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is set before any camera exists, because a camera's aspect and pixel
    // conversions derive from it: 540 / 1170 is about 0.46, a portrait view.
    void SetUp() override {
        engine::Screen::SetSize(540, 1170);
        object = engine::SceneObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
    }

    // Constructed with the fixture, so the engine is already up when SetUp creates the scene
    // object. The two pointers below are borrowed: the fixture never deletes them.
    testing_support::TestEngine test;
    engine::SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, AutomaticMatricesFollowTheTransformAndSettings) {
    object->GetTransform().SetPosition({1, 2, 3});
    // Camera space looks along -z: a point ahead in the world has negative camera z.
    ExpectNear(camera->WorldToCameraMatrix().MultiplyPoint({1, 2, 13}), {0, 0, -10}, 1e-5f, "ahead");
    // A yaw of 90 degrees turns the forward axis from +z to +x, so the point 10 units ahead moves
    // from (1, 2, 13) to (11, 2, 3).
    object->GetTransform().SetRotation(engine::Quat::Euler(0, 90, 0));  // now facing +x
    ExpectNear(camera->WorldToCameraMatrix().MultiplyPoint({11, 2, 3}), {0, 0, -10}, 1e-5f, "turned");
    ExpectNear(camera->CameraToWorldMatrix().MultiplyPoint({0, 0, -10}), {11, 2, 3}, 1e-4f, "inverse");

    EXPECT_NEAR(camera->Aspect(), 540.0f / 1170.0f, 1e-6f);
    // Compared exactly, so the camera has to pass these same floats to Perspective. The values
    // also pin the defaults: 60 degrees, near 0.3 and far 1000.
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Perspective(60, 540.0f / 1170.0f, 0.3f, 1000));
    camera->SetFieldOfView(40);
    camera->SetNearClipPlane(1);
    camera->SetFarClipPlane(50);
    // Half of each side gives 270 x 585 pixels. The ratio equals that of the full screen, so this
    // step alone leaves the aspect at about 0.46.
    camera->SetRect({0, 0, 0.5f, 0.5f});
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Perspective(40, 270.0f / 585.0f, 1, 50));
    // An explicit aspect wins over the one derived from the viewport until ResetAspect gives the
    // derivation back.
    camera->SetAspect(2);
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Perspective(40, 2, 1, 50));
    camera->ResetAspect();
    EXPECT_NEAR(camera->Aspect(), 270.0f / 585.0f, 1e-6f);
}

// The transform and the field of view change while both matrices are replaced. The getters must
// ignore those changes at first, then show them as soon as the replacements are reset.
TEST_F(CameraTest, ReplacedMatricesStayUntilGivenBack) {
    const Matrix4x4 view = Matrix4x4::Translate({0, 0, -10});
    // Half extents of 0.12 and 0.0675 make a 16:9 view, unlike the portrait screen, so a
    // projection rebuilt from the camera's settings could not pass for this one.
    const Matrix4x4 projection = Matrix4x4::Frustum(-0.12f, 0.12f, -0.0675f, 0.0675f, 0.3f, 1000);
    camera->SetWorldToCameraMatrix(view);
    camera->SetProjectionMatrix(projection);
    object->GetTransform().SetPosition({5, 5, 5});
    camera->SetFieldOfView(90);
    EXPECT_EQ(camera->WorldToCameraMatrix(), view);
    EXPECT_EQ(camera->ProjectionMatrix(), projection);
    EXPECT_TRUE(camera->HasCustomWorldToCameraMatrix());
    camera->ResetWorldToCameraMatrix();
    camera->ResetProjectionMatrix();
    EXPECT_FALSE(camera->HasCustomProjectionMatrix());
    // The camera moved to (5, 5, 5) while its view was replaced; a point one unit ahead must now
    // read z = -1.
    ExpectNear(camera->WorldToCameraMatrix().MultiplyPoint({5, 5, 6}), {0, 0, -1}, 1e-5f, "back to the transform");
    EXPECT_EQ(camera->ProjectionMatrix(), Matrix4x4::Perspective(90, 540.0f / 1170.0f, 0.3f, 1000));
}

// An off-axis window camera as wallpaper scenes build it: screen 8 x 4.5 at the origin, eye moved.
Matrix4x4 WindowView(Vector3 eye) {
    // Diagonal (1, 1, -1) basis, then the eye's translation.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate(-eye);
}

// One row of the conversion test. The two flags are independent, the angles are in degrees, and
// rect is the viewport as fractions of the screen. The name becomes part of the test's name, so
// gtest needs it unique and limited to letters, digits and underscores.
struct ConversionCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool replaceView;
    bool replaceProjection;
    Vector4 rect;
};

class CameraConversions : public CameraTest, public ::testing::WithParamInterface<ConversionCase> {};

// Each case checks 4 x 4 viewport positions at 3 depths, 48 points, against whichever mix of
// automatic and replaced matrices the case sets up.
TEST_P(CameraConversions, ScreenAndWorldRoundTripAndRaysPassThroughThePoint) {
    const ConversionCase& c = GetParam();
    object->GetTransform().SetPosition(c.position);
    object->GetTransform().SetRotation(engine::Quat::Euler(c.euler));
    camera->SetRect(c.rect);
    // With the view replaced, the eye is (2, 0.5, -10) whatever the transform says. The case that
    // uses this puts the transform at (7, 7, 7), so a conversion that still read it would fail.
    if (c.replaceView) camera->SetWorldToCameraMatrix(WindowView({2, 0.5f, -10}));
    if (c.replaceProjection) {
        // The window lies d = 10 from the eye, and s = 0.03 shrinks its edges onto the near plane:
        // left (-4 - 2) * 0.03 = -0.18, right (4 - 2) * 0.03 = 0.06.
        const float d = 10, n = 0.3f, s = n / d;
        camera->SetProjectionMatrix(Matrix4x4::Frustum((-4 - 2) * s, (4 - 2) * s, (-2.25f - 0.5f) * s,
                                                       (2.25f - 0.5f) * s, n, 1000));
    }
    // Taking the origin of camera space back to the world finds the eye for automatic and replaced
    // views alike.
    const Vector3 eye = camera->CameraToWorldMatrix().MultiplyPoint({0, 0, 0});
    const engine::PixelRect r = camera->PixelRectangle();
    const float px[] = {0.0f, 0.25f, 0.5f, 0.9f};
    for (float fx : px) {
        for (float fy : px) {
            // The z of a screen point is its distance in front of the camera in world units. Even
            // the smallest depth exceeds the near distance of 0.3, which keeps each point ahead of
            // its ray's origin.
            for (float depth : {0.5f, 7.0f, 120.0f}) {
                const Vector3 screen(static_cast<float>(r.x) + fx * static_cast<float>(r.width),
                                     static_cast<float>(r.y) + fy * static_cast<float>(r.height), depth);
                const Vector3 world = camera->ScreenToWorldPoint(screen);
                const Vector3 back = camera->WorldToScreenPoint(world);
                // The allowed error grows with depth: 0.002 up to a depth of 1, and 0.24 at 120.
                ExpectNear(back, screen, 2e-3f * std::max(1.0f, depth), "screen -> world -> screen");
                // The point lies at that distance in front of the camera, in camera space.
                EXPECT_NEAR(-camera->WorldToCameraMatrix().MultiplyPoint(world).z, depth, 1e-3f * depth);

                const engine::Ray ray = camera->ScreenPointToRay(screen);
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                // The ray starts on the near plane and passes through the world point.
                EXPECT_NEAR(-camera->WorldToCameraMatrix().MultiplyPoint(ray.origin).z,
                            c.replaceProjection ? 0.3f : camera->NearClipPlane(), 1e-3f);
                // Projecting the point onto the ray gives the distance to the nearest spot on it,
                // which holds only because the direction has unit length. If the ray really passes
                // through the point, GetPoint at that distance returns it.
                const Vector3 toPoint = world - ray.origin;
                const float along = glm::dot(toPoint, ray.direction);
                EXPECT_GT(along, 0.0f);
                ExpectNear(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, depth), "ray through the point");
                // And it comes from the eye.
                EXPECT_GT(glm::dot(glm::normalize(ray.origin - eye), ray.direction), 0.9999f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversions,
    ::testing::Values(ConversionCase{"Automatic", {0, 0, 0}, {0, 0, 0}, false, false, {0, 0, 1, 1}},
                      ConversionCase{"Turned", {3, -1, 2}, {20, -35, 10}, false, false, {0, 0, 1, 1}},
                      ConversionCase{"SmallViewport", {0, 1, -4}, {0, 180, 0}, false, false, {0.25f, 0.5f, 0.5f, 0.25f}},
                      ConversionCase{"ReplacedProjection", {0, 0, -10}, {0, 0, 0}, false, true, {0, 0, 1, 1}},
                      ConversionCase{"ReplacedViewAndProjection", {7, 7, 7}, {45, 45, 0}, true, true, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<ConversionCase>& testInfo) { return testInfo.param.name; });

// A window corner must map to a viewport corner from an eye that is off-centre. Seen from (2, 0.5,
// -10), the bottom-left corner is 6 left, 2.75 down and 10 ahead, exactly where the scaled frustum
// has its own corner.
TEST_F(CameraTest, TheWindowCornersLandOnTheViewportCorners) {
    // With the eye off-centre the frustum is asymmetric, yet the screen rectangle fills the viewport.
    const Vector3 eye(2, 0.5f, -10);
    const float d = 10, n = 0.3f, s = n / d;
    camera->SetWorldToCameraMatrix(WindowView(eye));
    camera->SetProjectionMatrix(
        Matrix4x4::Frustum((-4 - eye.x) * s, (4 - eye.x) * s, (-2.25f - eye.y) * s, (2.25f - eye.y) * s, n, 1000));
    ExpectNear(camera->WorldToScreenPoint({-4, -2.25f, 0}), {0, 0, 10}, 1e-2f, "bottom-left");
    ExpectNear(camera->WorldToScreenPoint({4, 2.25f, 0}), {540, 1170, 10}, 1e-2f, "top-right");
    ExpectNear(camera->ScreenToWorldPoint({540, 0, 10}), {4, -2.25f, 0}, 1e-3f, "bottom-right back");
    // Screen y grows upwards, so (0, 1170) is the top-left. The direction has unit length, so
    // stepping the distance from the ray's origin to the corner must end on the corner.
    const engine::Ray ray = camera->ScreenPointToRay({0, 1170, 0});
    ExpectNear(ray.GetPoint(glm::length(Vector3(-4, 2.25f, 0) - ray.origin)), {-4, 2.25f, 0}, 1e-3f, "top-left ray");
    // The transform plays no part while both matrices are replaced.
    object->GetTransform().SetPosition({100, 100, 100});
    ExpectNear(camera->WorldToScreenPoint({-4, -2.25f, 0}), {0, 0, 10}, 1e-2f, "moved transform");
}

} // namespace
