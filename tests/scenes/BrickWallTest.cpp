// The destructible wall: the brick mesh against its table, colliders switched on at start, a blast that
// reaches only "Destructible" bodies in its radius and only once, and a brick frozen after two seconds
// asleep and not before.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/scenes/DWGColliderEnabler.h"
#include "app/scenes/DWGCreateBrick.h"
#include "app/scenes/DWGDestroyer.h"
#include "app/scenes/DWGPhysicsCheck.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Fifty frames make one second, which the frame counts below build on: 40 frames are 0.8 s and 99
// are 1.98 s.
constexpr float STEP = 0.02f;  // one fixed step per frame

TEST(BrickWall, TheBrickMeshHasFourVerticesAFaceWithTheirNormalsAndUvs) {
    testing_support::TestEngine t;
    SceneObject* brick = SceneObject::Create("Brick");
    app::DWGCreateBrick::CreateBrick(brick, 2.0f, 1.0f, 0.5f);
    ASSERT_NE(brick->GetComponent<MeshRenderer>(), nullptr);
    const Mesh& m = *brick->GetComponent<MeshFilter>()->SharedMesh();
    // These are half sizes: 2, 1 and 0.5 are the lengths along x, y and z. Corners 0 to 3 form the
    // bottom, and 4 to 7 lie directly above them in the same order.
    const float l = 1.0f, w = 0.5f, h = 0.25f;
    const std::array<Vector3, 8> p = {{{-l, -w, h}, {l, -w, h}, {l, -w, -h}, {-l, -w, -h},
                                       {-l, w, h}, {l, w, h}, {l, w, -h}, {-l, w, -h}}};
    // A corner belongs to three faces but needs a different normal in each, so the mesh has 6 * 4
    // = 24 vertices instead of 8. The faces are listed in the order of the mesh's vertices:
    // bottom, -x, +z, -z, +x, top.
    struct Face {
        std::array<int, 4> corners;
        Vector3 normal;
    } faces[] = {{{0, 1, 2, 3}, {0, -1, 0}}, {{7, 4, 0, 3}, {-1, 0, 0}}, {{4, 5, 1, 0}, {0, 0, 1}},
                 {{6, 7, 3, 2}, {0, 0, -1}}, {{5, 6, 2, 1}, {1, 0, 0}},  {{7, 6, 5, 4}, {0, 1, 0}}};
    const std::array<Vector2, 4> uv = {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}};
    ASSERT_EQ(m.VertexCount(), 24);
    for (int f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k) {
            // Face 2, corner 1 is vertex 4 * 2 + 1 = 9, which must lie at p[5].
            const std::size_t i = static_cast<std::size_t>(4 * f + k);
            EXPECT_TRUE(runtimetest::Near(m.Vertices()[i], p[static_cast<std::size_t>(faces[f].corners[k])]))
                << "face " << f << " corner " << k;
            EXPECT_TRUE(runtimetest::Near(m.Normals()[i], faces[f].normal)) << "face " << f;
            EXPECT_TRUE(runtimetest::Near(m.Uv()[i], uv[static_cast<std::size_t>(k)])) << "face " << f;
        }
    }
    const std::vector<int> tris = m.Triangles();
    ASSERT_EQ(tris.size(), 36u);
    for (int f = 0; f < 6; ++f) {
        const int b = 4 * f;
        // Both triangles share the diagonal from b + 3 to b + 1. The order matters because it sets
        // which way a triangle faces: on the bottom face, 3, 1, 0 gives a right-handed normal
        // along -y, pointing out of the brick. Face 1 expects 7, 5, 4, 7, 6, 5.
        const std::vector<int> want = {b + 3, b + 1, b, b + 3, b + 2, b + 1};
        EXPECT_EQ(std::vector<int>(tris.begin() + 6 * f, tris.begin() + 6 * f + 6), want) << "face " << f;
    }
    EXPECT_TRUE(runtimetest::Near(m.GetBounds().Min(), {-1, -0.5f, -0.25f}));
    EXPECT_TRUE(runtimetest::Near(m.GetBounds().Max(), {1, 0.5f, 0.25f}));
}

TEST(BrickWall, TheColliderIsSwitchedOnAtStartAndTheEnablerLeaves) {
    testing_support::TestEngine t;
    SceneObject* brick = SceneObject::Create("Brick");
    auto* box = brick->AddComponent<BoxCollider>();
    // Starts disabled so that the enabler's effect can be seen.
    box->SetEnabled(false);
    brick->AddComponent<app::DWGColliderEnabler>();
    SceneObject* bare = SceneObject::Create("Bare");
    bare->AddComponent<app::DWGColliderEnabler>();
    t.Frames(2, STEP);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(brick->GetComponent<app::DWGColliderEnabler>(), nullptr);
    EXPECT_NE(bare->GetComponent<app::DWGColliderEnabler>(), nullptr) << "without a collider it stays";
}

// A block with a body starts kinematic, so it hangs where it is placed until something clears that
// flag. Without a body it is just a collider.
SceneObject* Block(const std::string& name, const Vector3& at, const char* tag, bool body) {
    SceneObject* o = SceneObject::Create(name);
    o->tag = tag;
    o->GetTransform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    if (body) o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return o;
}

TEST(BrickWall, ABlastLoosensOnlyDestructibleBodiesInItsRadiusAndOnlyOnce) {
    testing_support::TestEngine t;
    SceneObject* floor = SceneObject::Create("Floor");
    // With the floor centred on the origin its top is at y = 0.5, so the ball, of radius 0.25,
    // touches it with its centre at 0.75. The blocks' undersides are also at 0.75, clear of the
    // floor.
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<app::DWGDestroyer>();
    // From a ball at y = 0.75, this block's centre is about 1.23 away and the far one's about
    // 3.51, so the blast radius has to fall between them. The untagged and static blocks are as
    // close as this one, so distance cannot be what spares them.
    SceneObject* near = Block("Near", {1.2f, 1.0f, 0}, app::DWGDestroyer::DESTRUCTIBLE_TAG, true);
    SceneObject* untagged = Block("Untagged", {-1.2f, 1.0f, 0}, "Untagged", true);
    SceneObject* far = Block("Far", {3.5f, 1.0f, 0}, app::DWGDestroyer::DESTRUCTIBLE_TAG, true);
    SceneObject* staticBrick = Block("Static", {0, 1.0f, 1.2f}, app::DWGDestroyer::DESTRUCTIBLE_TAG, false);

    t.Frames(40, STEP);  // the ball lands on the floor within the first half second
    EXPECT_FALSE(near->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_GT(near->GetTransform().Position().x, 1.3f) << "the blast did not push the near brick away";
    EXPECT_TRUE(untagged->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(far->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(runtimetest::Near(staticBrick->GetTransform().Position(), {0, 1.0f, 1.2f}));
    // The component removes itself after its blast, which is why a second landing does nothing.
    EXPECT_EQ(ball->GetComponent<app::DWGDestroyer>(), nullptr);

    // The ball strikes again: nothing is blasted any more.
    near->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The near brick was made kinematic again above, so a second blast would show up as that flag
    // being cleared.
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    t.Frames(40, STEP);
    EXPECT_TRUE(near->GetComponent<Rigidbody>()->IsKinematic());
}

class Freezing : public ::testing::Test {
protected:
    Freezing() {
        // The engine member is built before this body runs, so the fixed step is set with the
        // engine already in place. It matches the frame time passed to Frames.
        Time::SetFixedDeltaTime(STEP);
        SceneObject* o = SceneObject::Create("Brick");
        o->AddComponent<BoxCollider>();
        body = o->AddComponent<Rigidbody>();
        // Nothing lies under the brick, so gravity would make it fall.
        body->SetUseGravity(false);
        check = o->AddComponent<app::DWGPhysicsCheck>();
        t.Frames(1, STEP);
    }
    testing_support::TestEngine t;
    // Both pointers refer to components of the scene object and are not owned here.
    Rigidbody* body = nullptr;
    app::DWGPhysicsCheck* check = nullptr;
};

TEST_F(Freezing, ABrickFreezesAfterTwoSecondsAsleepAndNotBefore) {
    body->Sleep();
    t.Frames(99, STEP);  // 1.98 s asleep
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NEAR(check->Timer(), 1.98f, 1e-3f);
    // This makes 101 frames, or 2.02 s. Frame 100 is left unchecked because a float sum of 0.02
    // steps may land on either side of 2.
    t.Frames(2, STEP);   // past 2 s
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(check->Sleeping());
}

TEST_F(Freezing, ABrickWokenAfterOnePointNineSecondsCountsFromZeroAtItsNextSleep) {
    body->Sleep();
    t.Frames(95, STEP);  // 1.9 s
    body->WakeUp();
    t.Frames(1, STEP);
    // A single frame awake must clear the timer completely, not just pause it.
    EXPECT_EQ(check->Timer(), 0.0f);
    body->Sleep();
    // If the earlier 1.9 s had been kept, the total would be 3.88 s and the brick would already be
    // frozen.
    t.Frames(99, STEP);
    EXPECT_FALSE(body->IsKinematic()) << "the first sleep's time was kept";
    t.Frames(2, STEP);
    EXPECT_TRUE(body->IsKinematic());
}

}  // namespace
