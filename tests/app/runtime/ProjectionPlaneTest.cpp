/*
 * Checks a window rectangle placed in the scene: how its size and aspect ratio are brought into
 * agreement, where its corners, axes and basis matrix end up in world space, and how an optional
 * box behind it is built. Each test makes the plane on a new object, sets fields or the transform,
 * and steps the engine before reading anything, because the results belong to the last frame run.
 * Size and ratio settle at the end of a frame, so whatever depends on them, such as the box faces,
 * catches up one frame later. Two table-driven suites cover reconciling and placement, and single
 * tests cover the defaults, the box's life and screen resizes.
 */
#include "app/runtime/ProjectionPlane.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/runtime/RuntimeFixture.h"

using app::ProjectionPlane;
using engine::Vector2;
using engine::Vector3;
using runtimetest::Near;

namespace {

class ProjectionPlaneTest : public runtimetest::RuntimeFixture {
protected:
    // Overwrites object, so after a second call the fixture points at the newest plane's object
    // only. A test that makes several planes must destroy the earlier object before calling again.
    ProjectionPlane* MakePlane() {
        object = Make("Screen");
        return object->AddComponent<ProjectionPlane>();
    }
    // Counts over the whole log of the test, not per frame. An unchanged count after a further
    // Step therefore proves that no new warning came.
    int Warnings() const { return log.Count(ProjectionPlane::LOCKED_WIDTH_WARNING); }
    engine::SceneObject* object = nullptr;
};

// What a scene or the user sets, before the first frame and between the first and the second.
struct ReconcileCase {
    const char* name;
    bool lockRatio = true, lockHeight = false, autoRatio = false;
    // Matters only to cases with autoRatio. DefaultsUntouched runs on this portrait screen too and
    // still keeps 16:9.
    Vector2 screen{1080, 2340};
    std::optional<Vector2> editSize{}, editRatio{};  // applied after the first frame
    Vector2 wantSize, wantRatio;
    int wantWarnings = 0;
};

class ReconcileTest : public ProjectionPlaneTest, public ::testing::WithParamInterface<ReconcileCase> {};

TEST_P(ReconcileTest, SizeAndRatioAtTheEndOfTheFrame) {
    const ReconcileCase& c = GetParam();
    // The screen size has to be in place before the first Step, as that frame is where an
    // automatic ratio picks it up.
    engine::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    ProjectionPlane* plane = MakePlane();
    plane->LockAspectRatio = c.lockRatio;
    plane->LockHeight = c.lockHeight;
    plane->AutoAspectRatio = c.autoRatio;
    // Lets the plane settle on its starting values, so the edits below arrive as changes against a
    // known state. A warning raised in this frame counts towards wantWarnings as well.
    Step();
    if (c.editSize) plane->Size = *c.editSize;
    if (c.editRatio) plane->AspectRatio = *c.editRatio;
    Step();
    EXPECT_TRUE(Near(plane->Size, c.wantSize, 2e-3f));
    EXPECT_TRUE(Near(plane->AspectRatio, c.wantRatio, 1e-5f));
    EXPECT_EQ(Warnings(), c.wantWarnings);
    // Settled: another frame changes nothing and warns no more.
    Step();
    EXPECT_TRUE(Near(plane->Size, c.wantSize, 2e-3f));
    EXPECT_EQ(Warnings(), c.wantWarnings);
}

// With the ratio locked, the edited side drives the other. HeightEdit sets 8 x 9 at 16:9, so the
// width becomes 9 / 9 * 16 = 16; WidthEdit sets 16 x 4.5, so the height becomes 16 / 16 * 9 = 9.
// RatioXEdit keeps the width, giving a height of 8 / 32 * 9 = 2.25, while a locked height gives a
// width of 4.5 / 9 * 32 = 16 instead. In LockedSizeBelowOne a height of 0.25 gives a width of
// about 0.44, then both are raised to 1, so the size may end up off the 16:9 ratio.
INSTANTIATE_TEST_SUITE_P(
    ProjectionPlane, ReconcileTest,
    ::testing::Values(
        ReconcileCase{.name = "DefaultsUntouched", .wantSize = {8, 4.5f}, .wantRatio = {16, 9}},
        ReconcileCase{.name = "PortraitScreen", .autoRatio = true, .wantSize = {4.5f / 2340 * 1080, 4.5f}, .wantRatio = {1080, 2340}},
        // The y part of the ratio changed with the height locked: the width branch sees the change too.
        ReconcileCase{.name = "PortraitScreenLockedHeight", .lockHeight = true, .autoRatio = true,
                      .wantSize = {4.5f / 2340 * 1080, 4.5f}, .wantRatio = {1080, 2340}, .wantWarnings = 1},
        ReconcileCase{.name = "HeightEdit", .editSize = Vector2{8, 9}, .wantSize = {16, 9}, .wantRatio = {16, 9}},
        ReconcileCase{.name = "WidthEdit", .editSize = Vector2{16, 4.5f}, .wantSize = {16, 9}, .wantRatio = {16, 9}},
        ReconcileCase{.name = "WidthEditLockedHeight", .lockHeight = true, .editSize = Vector2{16, 4.5f},
                      .wantSize = {8, 4.5f}, .wantRatio = {16, 9}, .wantWarnings = 1},
        ReconcileCase{.name = "HeightEditLockedHeight", .lockHeight = true, .editSize = Vector2{8, 9},
                      .wantSize = {16, 9}, .wantRatio = {16, 9}},
        // Width from height, then the height from the width, then the clamps.
        ReconcileCase{.name = "TinyRatio", .editRatio = Vector2{0.5f, 0.5f}, .wantSize = {4.5f, 4.5f}, .wantRatio = {1, 1}},
        ReconcileCase{.name = "RatioXEdit", .editRatio = Vector2{32, 9}, .wantSize = {8, 2.25f}, .wantRatio = {32, 9}},
        // The width grown by the ratio reaches the width branch too, which keeps it and warns.
        ReconcileCase{.name = "RatioXEditLockedHeight", .lockHeight = true, .editRatio = Vector2{32, 9},
                      .wantSize = {16, 4.5f}, .wantRatio = {32, 9}, .wantWarnings = 1},
        ReconcileCase{.name = "UnlockedOnlyClamps", .lockRatio = false, .editSize = Vector2{0.25f, 30},
                      .editRatio = Vector2{-3, 2}, .wantSize = {1, 30}, .wantRatio = {1, 2}},
        // Locked, a size below 1 is reconciled first and clamped after: the clamp wins at frame end.
        ReconcileCase{.name = "LockedSizeBelowOne", .editSize = Vector2{8, 0.25f}, .wantSize = {1, 1}, .wantRatio = {16, 9}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The default 8 x 4.5 rectangle is centred on its object, hence corners at plus and minus 4 and
// 2.25.
TEST_F(ProjectionPlaneTest, DefaultPlaneCornersAxesAndBasis) {
    ProjectionPlane* plane = MakePlane();
    Step();
    EXPECT_TRUE(Near(plane->BottomLeft(), Vector3(-4, -2.25f, 0)));
    EXPECT_TRUE(Near(plane->BottomRight(), Vector3(4, -2.25f, 0)));
    EXPECT_TRUE(Near(plane->TopLeft(), Vector3(-4, 2.25f, 0)));
    EXPECT_TRUE(Near(plane->TopRight(), Vector3(4, 2.25f, 0)));
    EXPECT_TRUE(Near(plane->DirRight(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(plane->DirUp(), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(plane->DirNormal(), Vector3(0, 0, -1)));
    // Rows are right, up and normal. The normal is -z, so the third row carries the -1 and the
    // matrix mirrors z rather than being the identity.
    const float want[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(plane->M()(r, c), want[r][c]) << "M(" << r << ", " << c << ")";
}

struct PlacementCase {
    const char* name;
    Vector3 position, euler, scale;
    Vector3 bottomLeft, topRight, right, up, normal;
};

class PlacementTest : public ProjectionPlaneTest, public ::testing::WithParamInterface<PlacementCase> {};

// Scale must move the corners but never leak into the axes, since M is built from them and has to
// stay a pure change of basis.
TEST_P(PlacementTest, CornersFollowTheObjectAxesStayUnit) {
    const PlacementCase& c = GetParam();
    ProjectionPlane* plane = MakePlane();
    object->GetTransform().SetLocalPosition(c.position);
    object->GetTransform().SetLocalEulerAngles(c.euler);
    object->GetTransform().SetLocalScale(c.scale);
    Step();
    EXPECT_TRUE(Near(plane->BottomLeft(), c.bottomLeft));
    EXPECT_TRUE(Near(plane->TopRight(), c.topRight));
    EXPECT_TRUE(Near(plane->DirRight(), c.right));
    EXPECT_TRUE(Near(plane->DirUp(), c.up));
    EXPECT_TRUE(Near(plane->DirNormal(), c.normal));
    // M's rows are the axes.
    for (int col = 0; col < 3; ++col) {
        EXPECT_NEAR(plane->M()(0, col), c.right[col], 1e-5f);
        EXPECT_NEAR(plane->M()(1, col), c.up[col], 1e-5f);
        EXPECT_NEAR(plane->M()(2, col), c.normal[col], 1e-5f);
        // The last row and column hold no translation, even for an object away from the origin.
        EXPECT_EQ(plane->M()(3, col), 0.0f);
        EXPECT_EQ(plane->M()(col, 3), 0.0f);
    }
    // The normal points to the object's local -z side.
    EXPECT_TRUE(Near(plane->DirNormal(), object->GetTransform().Rotation() * Vector3(0, 0, -1)));
}

// Scaled: half extents 4 and 2.25 times the scale 2 and 3 are 8 and 6.75, so around (1, 2) the
// bottom left is (-7, -4.75) and the top right (9, 8.75). RolledAndScaled: the local corner (-4,
// -2.25) halves to (-2, -1.125), and a quarter turn about z maps (x, y) to (-y, x), giving (1.125,
// -2).
INSTANTIATE_TEST_SUITE_P(
    ProjectionPlane, PlacementTest,
    ::testing::Values(
        PlacementCase{"Scaled", {1, 2, 3}, {0, 0, 0}, {2, 3, 1}, {-7, -4.75f, 3}, {9, 8.75f, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        // Turned a quarter about y: the rectangle's right runs along -z, its normal along -x.
        PlacementCase{"TurnedAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, -2.25f, 4}, {0, 2.25f, -4}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
        PlacementCase{"RolledAndScaled", {0, 0, 5}, {0, 0, 90}, {0.5f, 0.5f, 0.5f}, {1.125f, -2, 5}, {-1.125f, 2, 5}, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ProjectionPlaneTest, AlignmentBoxFacesFormAnOpenBoxBehindTheWindow) {
    ProjectionPlane* plane = MakePlane();
    // Turning the parent tells local from world values: the faces below are checked in local terms
    // and must not show these 30 degrees.
    object->GetTransform().SetLocalEulerAngles(Vector3(0, 30, 0));
    plane->ShowAlignmentCube = true;
    plane->AlignmentDepth = 6;
    plane->AlignmentMaterial = std::make_shared<engine::Material>();
    Step();
    engine::SceneObject* box = plane->AlignmentCube();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "AlignmentCube");
    EXPECT_EQ(box->Parent(), object);
    EXPECT_TRUE(box->ActiveInHierarchy());
    EXPECT_TRUE(Near(box->GetTransform().LocalPosition(), Vector3(0.0f)));
    EXPECT_LT(engine::Quat::Angle(box->GetTransform().Rotation(), object->GetTransform().Rotation()), 1e-3f);
    // Has to stop the test on a mismatch, because the loop below indexes five children.
    ASSERT_EQ(box->Children().size(), 5u);

    struct Face {
        Vector3 position, scale, euler;
    };
    const float w = 8, h = 4.5f, d = 6;
    // Child order is part of the check: back, left, right, top, bottom, with no face at z = 0
    // where the window is. Depth runs along +z, opposite to the normal. The side faces are d wide
    // and centred at d / 2, so a quarter turn about y makes them span z from 0 to 6; the top and
    // bottom use d as their height and turn about x instead.
    const Face want[5] = {
        {{0, 0, d}, {w, h, 0}, {0, 0, 0}},
        {{-w / 2, 0, d / 2}, {d, h, 0}, {0, -90, 0}},
        {{w / 2, 0, d / 2}, {d, h, 0}, {0, 90, 0}},
        {{0, h / 2, d / 2}, {w, d, 0}, {-90, 0, 0}},
        {{0, -h / 2, d / 2}, {w, d, 0}, {90, 0, 0}},
    };
    for (int i = 0; i < 5; ++i) {
        const engine::Transform& t = box->Children()[static_cast<size_t>(i)]->GetTransform();
        EXPECT_TRUE(Near(t.LocalPosition(), want[i].position)) << "face " << i;
        EXPECT_TRUE(Near(t.LocalScale(), want[i].scale)) << "face " << i;
        EXPECT_LT(engine::Quat::Angle(t.LocalRotation(), engine::Quat::Euler(want[i].euler)), 1e-3f) << "face " << i;
        // Each face is the built-in unit quad drawn with the box's material.
        const engine::SceneObject* face = box->Children()[static_cast<size_t>(i)].get();
        const auto* filter = face->GetComponent<engine::MeshFilter>();
        const auto* renderer = face->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(filter && filter->SharedMesh()) << "face " << i;
        ASSERT_NE(renderer, nullptr) << "face " << i;
        EXPECT_EQ(renderer->SharedMaterial(), plane->AlignmentMaterial) << "face " << i;
        const engine::Bounds bounds = filter->SharedMesh()->GetBounds();
        // A unit mesh is what lets a face's local scale be read directly as its width and height.
        EXPECT_TRUE(Near(bounds.Size(), Vector3(1, 1, 0))) << "face " << i;
    }

    // The faces follow a size change; hiding deactivates the box.
    plane->Size = Vector2(8, 9);  // reconciled to (16, 9) at the end of this frame, faces placed next frame
    Step(2);
    // The back face is enough here, as its scale is the window's size itself.
    EXPECT_TRUE(Near(box->Children()[0]->GetTransform().LocalScale(), Vector3(16, 9, 0)));
    // The box is switched off, not destroyed, so the pointer taken earlier can still be read after
    // the step.
    plane->ShowAlignmentCube = false;
    Step();
    EXPECT_FALSE(box->ActiveInHierarchy());
}

// The box is created in the first frame even though nothing asks to show it. Quitting must both
// clear the plane's pointer and remove the child, or one would outlive the other.
TEST_F(ProjectionPlaneTest, AlignmentBoxExistsHiddenAndGoesAtQuit) {
    ProjectionPlane* plane = MakePlane();
    Step();
    engine::SceneObject* box = plane->AlignmentCube();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ActiveSelf());
    eng->Quit();
    EXPECT_EQ(plane->AlignmentCube(), nullptr);
    EXPECT_TRUE(object->Children().empty());
}

TEST_F(ProjectionPlaneTest, ScreenRatioFollowsResizesOnlyInTheEditor) {
    for (engine::RuntimePlatform platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::Editor}) {
        SCOPED_TRACE(engine::Application::PlatformName(platform));
        engine::Application::SetPlatform(platform);
        // Puts the screen back to portrait on each pass, since the previous pass left it in
        // landscape.
        engine::Screen::SetSize(1080, 2340);
        ProjectionPlane* plane = MakePlane();
        plane->AutoAspectRatio = true;
        Step();
        engine::Screen::SetSize(2340, 1080);
        Step();
        const bool editor = platform == engine::RuntimePlatform::Editor;
        EXPECT_TRUE(Near(plane->AspectRatio, editor ? Vector2(2340, 1080) : Vector2(1080, 2340)));
        // The height is kept and the width follows the ratio: 4.5 * 1080 / 2340 is about 2.08 on
        // Android, and 4.5 * 2340 / 1080 = 9.75 in the editor.
        EXPECT_NEAR(plane->Size.y, 4.5f, 1e-3f);
        EXPECT_NEAR(plane->Size.x / plane->Size.y, plane->AspectRatio.x / plane->AspectRatio.y, 1e-4f);
        // Destruction takes effect at the end of a frame, so the Step after it clears this plane
        // away before the next platform makes its own.
        engine::Object::Destroy(object);
        Step();
    }
}

}  // namespace
