// The destructible wall: the brick mesh against its table, colliders switched on at start, a blast that
// reaches only "Destructible" bodies in its radius and only once, and a brick frozen after two seconds
// asleep and not before.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/scenes/brickwall/BallLauncher.h"
#include "app/scenes/brickwall/DWGColliderEnabler.h"
#include "app/scenes/brickwall/DWGCreateBrick.h"
#include "app/scenes/brickwall/DWGDestroyer.h"
#include "app/scenes/brickwall/DWGPhysicsCheck.h"
#include "app/scenes/brickwall/WallRebuilder.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/ObjWriter.h"
#include "tests/app/runtime/RuntimeFixture.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Frame counts in these tests turn into seconds through this value: 50 frames are one second, so
// 99 frames are 1.98 s.
constexpr float STEP = 0.02f;  // one fixed step per frame

// Rebuilds the expected box by hand and compares it with the made mesh in exact vertex and index
// order, so a mere reordering inside CreateBrick also fails here.
TEST(BrickWall, TheBrickMeshHasFourVerticesAFaceWithTheirNormalsAndUvs) {
    testing_support::TestEngine t;
    SceneObject* brick = SceneObject::Create("Brick");
    app::DWGCreateBrick::CreateBrick(brick, 2.0f, 1.0f, 0.5f);
    ASSERT_NE(brick->GetComponent<MeshRenderer>(), nullptr);
    const Mesh& m = *brick->GetComponent<MeshFilter>()->SharedMesh();
    // Half of each size passed in, since the brick is centred on its origin: l runs along x, w
    // along y and h along z.
    const float l = 1.0f, w = 0.5f, h = 0.25f;
    // Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so corner k +
    // 4 sits straight above corner k.
    const std::array<Vector3, 8> p = {{{-l, -w, h}, {l, -w, h}, {l, -w, -h}, {-l, -w, -h},
                                       {-l, w, h}, {l, w, h}, {l, w, -h}, {-l, w, -h}}};
    struct Face {
        // Indices into p, in the order the mesh stores the face's vertices; the uv table below is
        // matched to them by position.
        std::array<int, 4> corners;
        Vector3 normal;
    } faces[] = {{{0, 1, 2, 3}, {0, -1, 0}}, {{7, 4, 0, 3}, {-1, 0, 0}}, {{4, 5, 1, 0}, {0, 0, 1}},
                 {{6, 7, 3, 2}, {0, 0, -1}}, {{5, 6, 2, 1}, {1, 0, 0}},  {{7, 6, 5, 4}, {0, 1, 0}}};
    const std::array<Vector2, 4> uv = {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}};
    // Six faces of four: each box corner is stored three times, because the three faces meeting
    // there need different normals.
    ASSERT_EQ(m.VertexCount(), 24);
    for (std::size_t f = 0; f < 6; ++f) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t i = 4 * f + k;
            EXPECT_TRUE(runtimetest::Near(m.Vertices()[i], p[static_cast<std::size_t>(faces[f].corners[k])]))
                << "face " << f << " corner " << k;
            EXPECT_TRUE(runtimetest::Near(m.Normals()[i], faces[f].normal)) << "face " << f;
            EXPECT_TRUE(runtimetest::Near(m.Uv()[i], uv[k])) << "face " << f;
        }
    }
    const std::vector<int> tris = m.Triangles();
    ASSERT_EQ(tris.size(), 36u);
    for (int f = 0; f < 6; ++f) {
        const int b = 4 * f;
        // Two triangles sharing the diagonal from b + 3 to b + 1. The order fixes the winding: on
        // the bottom face the first triangle is corners 3, 1, 0, and (p1 - p3) x (p0 - p3) = (2,
        // 0, 0.5) x (0, 0, 0.5) = (0, -1, 0), the face's own normal. Swapping two indices would
        // turn the face inside out.
        const std::vector<int> want = {b + 3, b + 1, b, b + 3, b + 2, b + 1};
        EXPECT_EQ(std::vector<int>(tris.begin() + 6 * f, tris.begin() + 6 * f + 6), want) << "face " << f;
    }
    EXPECT_TRUE(runtimetest::Near(m.GetBounds().Min(), {-1, -0.5f, -0.25f}));
    EXPECT_TRUE(runtimetest::Near(m.GetBounds().Max(), {1, 0.5f, 0.25f}));
}

// A round trip through text: what the writer emits must come back from the loader with the same
// triangles in the same order, each with its corners in the same order.
TEST(BrickWall, TheBrickWrittenAsObjLoadsBackAsTheSameTriangles) {
    testing_support::TestEngine t;
    SceneObject* brick = SceneObject::Create("Brick");
    app::DWGCreateBrick::CreateBrick(brick, 0.5f, 0.24f, 0.22f);
    const Mesh& made = *brick->GetComponent<MeshFilter>()->SharedMesh();
    std::string error;
    auto loaded = ObjLoader::LoadFromString(ObjWriter::ToString(made, "a brick"), "Brick.obj", error);
    ASSERT_TRUE(loaded) << error;
    // The 36 triangle corners must merge back to 24 vertices. Merging none would give 36, and
    // merging by position alone would give 8 and lose the hard edges.
    ASSERT_EQ(loaded->VertexCount(), made.VertexCount());
    // The loader numbers vertices as the faces first use them: compare corner by corner.
    const std::vector<int> a = made.Triangles(), b = loaded->Triangles();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each mesh is read through its own index, so the numbering may differ while the corner's
        // position, normal and uv may not. An axis or uv flipped on only one side of the trip
        // shows up here.
        const auto ia = static_cast<std::size_t>(a[i]), ib = static_cast<std::size_t>(b[i]);
        EXPECT_TRUE(runtimetest::Near(loaded->Vertices()[ib], made.Vertices()[ia])) << "corner " << i;
        EXPECT_TRUE(runtimetest::Near(loaded->Normals()[ib], made.Normals()[ia])) << "corner " << i;
        EXPECT_TRUE(runtimetest::Near(loaded->Uv()[ib], made.Uv()[ia])) << "corner " << i;
    }
}

TEST(BrickWall, TheColliderIsSwitchedOnAtStartAndTheEnablerLeaves) {
    testing_support::TestEngine t;
    SceneObject* brick = SceneObject::Create("Brick");
    auto* box = brick->AddComponent<BoxCollider>();
    // Off beforehand, so that finding it on later can only be the enabler's work.
    box->SetEnabled(false);
    brick->AddComponent<app::DWGColliderEnabler>();
    // The counter-case: with no collider to switch on, the enabler must neither fail nor remove
    // itself.
    SceneObject* bare = SceneObject::Create("Bare");
    bare->AddComponent<app::DWGColliderEnabler>();
    t.Frames(2, STEP);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(brick->GetComponent<app::DWGColliderEnabler>(), nullptr);
    EXPECT_NE(bare->GetComponent<app::DWGColliderEnabler>(), nullptr) << "without a collider it stays";
}

// Makes a half-unit cube for the blast and wall tests. With a body it is kinematic, so it hangs in
// place until something clears that flag, which is how the tests tell a loosened brick. Without
// one it is a bare collider that physics cannot push.
SceneObject* Block(const std::string& name, const Vector3& at, const char* tag, bool body) {
    SceneObject* o = SceneObject::Create(name);
    o->tag = tag;
    o->GetTransform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    if (body) o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return o;
}

// The floor's top is at y = 0.5, so the ball, 0.25 in radius, falls 0.75 from its start before it
// strikes. The destroyer keeps its default radius, which has to reach the bricks 1.2 away and stop
// short of the one at 3.5.
TEST(BrickWall, ABlastLoosensOnlyDestructibleBodiesInItsRadiusAndOnlyOnce) {
    testing_support::TestEngine t;
    SceneObject* floor = SceneObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<app::DWGDestroyer>();
    SceneObject* near = Block("Near", {1.2f, 1.0f, 0}, app::DWGDestroyer::DESTRUCTIBLE_TAG, true);
    // The mirror image of the near brick, at the same distance, so only the tag can explain a
    // different outcome.
    SceneObject* untagged = Block("Untagged", {-1.2f, 1.0f, 0}, "Untagged", true);
    SceneObject* far = Block("Far", {3.5f, 1.0f, 0}, app::DWGDestroyer::DESTRUCTIBLE_TAG, true);
    // Tagged and in reach but without a Rigidbody: the blast has to pass over it without failing.
    SceneObject* staticBrick = Block("Static", {0, 1.0f, 1.2f}, app::DWGDestroyer::DESTRUCTIBLE_TAG, false);

    t.Frames(40, STEP);  // the ball lands on the floor within the first half second
    EXPECT_FALSE(near->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_GT(near->GetTransform().Position().x, 1.3f) << "the blast did not push the near brick away";
    EXPECT_TRUE(untagged->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(far->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(runtimetest::Near(staticBrick->GetTransform().Position(), {0, 1.0f, 1.2f}));
    // The spent component must stay on the ball, merely disabled, because the launcher switches
    // the same one on again for a later throw.
    ASSERT_NE(ball->GetComponent<app::DWGDestroyer>(), nullptr);
    EXPECT_FALSE(ball->GetComponent<app::DWGDestroyer>()->Enabled()) << "spent: it switched itself off";

    // The ball strikes again: nothing is blasted any more.
    near->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // Back at its first height, the ball falls and strikes again. The near brick has just been
    // made kinematic again, so a second blast would show as a cleared flag.
    ball->GetTransform().SetPosition({0, 1.5f, 0});
    t.Frames(40, STEP);
    EXPECT_TRUE(near->GetComponent<Rigidbody>()->IsKinematic());
}

// One brick with a sleep check, already started. Members are built before the constructor's body
// runs, so the engine in t exists by the time the body creates objects in it.
class Freezing : public ::testing::Test {
protected:
    Freezing() {
        // With the fixed step equal to the frame time, each frame holds one physics step, and
        // frame counts translate directly into time asleep.
        Time::SetFixedDeltaTime(STEP);
        SceneObject* o = SceneObject::Create("Brick");
        o->AddComponent<BoxCollider>();
        body = o->AddComponent<Rigidbody>();
        // Without gravity nothing pulls on the brick, so it sleeps and wakes only when a test says
        // so.
        body->SetUseGravity(false);
        check = o->AddComponent<app::DWGPhysicsCheck>();
        t.Frames(1, STEP);
    }
    testing_support::TestEngine t;
    Rigidbody* body = nullptr;
    app::DWGPhysicsCheck* check = nullptr;
};

TEST_F(Freezing, ABrickFreezesAfterTwoSecondsAsleepAndNotBefore) {
    body->Sleep();
    t.Frames(99, STEP);  // 1.98 s asleep
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_NEAR(check->Timer(), 1.98f, 1e-3f);
    // Two frames rather than one: a hundred float additions of 0.02 may land just under 2, and the
    // second frame settles it.
    t.Frames(2, STEP);   // past 2 s
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(check->Sleeping());
}

TEST_F(Freezing, ABrickWokenAfterOnePointNineSecondsCountsFromZeroAtItsNextSleep) {
    body->Sleep();
    t.Frames(95, STEP);  // 1.9 s
    body->WakeUp();
    // The check needs a frame in which it sees the body awake; that frame is what puts the timer
    // back to zero.
    t.Frames(1, STEP);
    EXPECT_EQ(check->Timer(), 0.0f);
    body->Sleep();
    // Again 1.98 s, just short of the limit. Had the first 1.9 s been kept, the total would be
    // 3.88 s and the brick would be frozen by now.
    t.Frames(99, STEP);
    EXPECT_FALSE(body->IsKinematic()) << "the first sleep's time was kept";
    t.Frames(2, STEP);
    EXPECT_TRUE(body->IsKinematic());
}

// The timeline in seconds from the moment the bricks come loose: the rebuild begins at 1.0, the
// bottom row glides until 1.5, and the top row, held back by the stagger, from 1.5 to 2.0.
TEST(BrickWall, ALooseWallGlidesBackAfterTheDelayRowByRow) {
    testing_support::TestEngine t;
    SceneObject* wall = SceneObject::Create("Wall");
    auto* rebuilder = wall->AddComponent<app::WallRebuilder>();
    rebuilder->rebuildDelay = 1.0f;
    rebuilder->glideTime = 0.5f;
    rebuilder->stagger = 0.5f;
    Rigidbody* bodies[2];
    for (int row = 0; row < 2; ++row) {
        SceneObject* b = Block("Brick", {0, static_cast<float>(row), 0}, app::DWGDestroyer::DESTRUCTIBLE_TAG, true);
        // Parented before the first frame, so the rebuilder finds both bricks, still in their home
        // places, when it starts.
        b->GetTransform().SetParent(&wall->GetTransform());
        bodies[row] = b->GetComponent<Rigidbody>();
        bodies[row]->SetUseGravity(false);
    }
    // A power of two, exact in a float, so the summed times carry no rounding and the frame counts
    // below can sit close to the limits.
    const float tick = 1.0f / 64.0f;
    t.Frames(1, tick);
    ASSERT_EQ(rebuilder->BrickCount(), 2);
    EXPECT_FALSE(rebuilder->Broken());
    // Plays the part of a blast: each brick is freed and moved by (3, 0, 2), which is sqrt(9 + 4),
    // about 3.61, from home. With gravity off it stays there until the rebuilder fetches it.
    for (int row = 0; row < 2; ++row) {
        bodies[row]->SetIsKinematic(false);
        bodies[row]->GetTransform().SetPosition({3, static_cast<float>(row), 2});
    }
    auto distanceHome = [&](int row) {
        return glm::distance(bodies[row]->GetTransform().Position(), Vector3(0, static_cast<float>(row), 0));
    };
    // 60/64 s is about 0.94 s, just inside the delay.
    t.Frames(60, tick);  // not yet a second loose
    EXPECT_TRUE(rebuilder->Broken());
    EXPECT_FALSE(rebuilder->Rebuilding());
    EXPECT_NEAR(distanceHome(0), std::sqrt(13.0f), 1e-3f);
    // Four ticks complete the one-second delay, and 33 more make 0.52 s of rebuilding, one tick
    // past the bottom row's 32-tick glide.
    t.Frames(4 + 33, tick);  // the rebuild is half a second old: the bottom row is home, the top starts
    EXPECT_TRUE(rebuilder->Rebuilding());
    EXPECT_LT(distanceHome(0), 1e-3f);
    EXPECT_GT(distanceHome(1), 3.5f);
    // A gliding brick is kinematic, so physics does not fight the path it is moved along.
    EXPECT_TRUE(bodies[1]->IsKinematic());
    // This makes 131 ticks since the wall broke, three past the 128 at which the top row is due
    // home.
    t.Frames(34, tick);
    EXPECT_FALSE(rebuilder->Rebuilding());
    EXPECT_FALSE(rebuilder->Broken());
    EXPECT_LT(distanceHome(1), 1e-3f);
}

// A camera, a ball template and a launcher with round numbers: the flight covers 10 - 2 = 8 units
// at 16 per second, so it lasts half a second, or 25 frames.
class Launching : public ::testing::Test {
protected:
    Launching() {
        Screen::SetSize(1080, 1920);
        SceneObject* eye = SceneObject::Create("Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        // The template is held by the fixture rather than made with SceneObject::Create. Thrown
        // copies carry its name, and Flying looks them up by it.
        ball = std::make_shared<SceneObject>("Ball");
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        ball->AddComponent<Rigidbody>();
        launcher = SceneObject::Create("Launcher")->AddComponent<app::BallLauncher>();
        launcher->ball = ball;
        launcher->DistanceFromCamera = 10.0f;
        launcher->launchDistance = 2.0f;
        launcher->speed = 16.0f;
        launcher->lifetime = 2.0f;
        // Zero turns the launcher's own throws off, so the tests count only the balls they ask
        // for.
        launcher->idleThrowInterval = 0.0f;
        Time::SetFixedDeltaTime(STEP);
        t.Frames(1, STEP);
    }
    // Finds a ball by name, whether it is in flight or parked. With several in the scene it
    // returns just one of them, so it identifies a ball only when there is a single one.
    SceneObject* Flying() { return t.Get().Scenes().FindObjectByPath("Ball"); }
    // A tap straight ahead: a throw at the point 10 units out.
    void Tap() {
        // The press has to last through a frame, because the launcher sees it only while the
        // engine steps; released at once, it could go unnoticed.
        t.InputSource().PointerDown({540, 960});
        t.Frames(1, STEP);
        t.InputSource().PointerUp();
    }

    testing_support::TestEngine t;
    // Declared after the engine and therefore destroyed before it, so the template goes while the
    // engine is still there.
    std::shared_ptr<SceneObject> ball;
    app::BallLauncher* launcher = nullptr;
};

TEST_F(Launching, ATapThrowsABallOnAnArcThatArrivesWhereTheFingerPoints) {
    t.InputSource().PointerDown({540, 960});  // straight ahead: the point 10 units out
    t.Frames(1, STEP);
    t.InputSource().PointerUp();
    ASSERT_EQ(launcher->BallsInFlight(), 1);
    SceneObject* b = Flying();
    ASSERT_NE(b, nullptr);
    // 8 units at 16 per second: half a second on an arc that rises first and comes down on the point.
    t.Frames(12, STEP);
    EXPECT_GT(b->GetTransform().Position().y, 0.2f);
    t.Frames(13, STEP);
    // The ball covers 0.32 units a step along z, so with a tolerance of 0.15 even an arrival one
    // step early or late fails.
    EXPECT_TRUE(runtimetest::Near(b->GetTransform().Position(), {0, 0, 10}, 0.15f));
}

// At half a second between idle throws, 20 frames (0.4 s) bring none and 26 (0.52 s) bring the
// first.
TEST_F(Launching, QuietHandsGetAThrowOfTheLaunchersOwnAndOldBallsAreCleared) {
    launcher->idleThrowInterval = 0.5f;
    t.Frames(20, STEP);
    EXPECT_EQ(launcher->BallsInFlight(), 0);
    t.Frames(6, STEP);
    EXPECT_EQ(launcher->BallsInFlight(), 1);
    // The press throws a ball itself, which makes two. The 60 held frames after it are 1.2 s, time
    // enough for two idle throws if the finger did not hold them off.
    t.InputSource().PointerDown({540, 960});  // a held finger keeps the launcher quiet
    t.Frames(1, STEP);
    EXPECT_EQ(launcher->BallsInFlight(), 2);
    t.Frames(60, STEP);
    EXPECT_EQ(launcher->BallsInFlight(), 2);
    t.Frames(60, STEP);  // past their two-second lifetime
    EXPECT_EQ(launcher->BallsInFlight(), 0);
    // Expired balls are kept for reuse, not destroyed, so both now count as waiting.
    EXPECT_EQ(launcher->BallsWaiting(), 2);
    // Out of play: still, and far below anything the scene shows.
    SceneObject* old = Flying();
    ASSERT_NE(old, nullptr);
    // Kinematic, so gravity does not carry a parked ball ever further down.
    EXPECT_TRUE(old->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_LT(old->GetTransform().Position().y, app::BallLauncher::PARKING_DEPTH / 2.0f);
}

TEST_F(Launching, WarmBallsAreMadeAtTheStartSoTheFirstThrowsMakeNone) {
    ball->AddComponent<MeshRenderer>();
    auto* warmed = SceneObject::Create("Warmed Launcher")->AddComponent<app::BallLauncher>();
    warmed->ball = ball;
    warmed->DistanceFromCamera = 10.0f;
    warmed->launchDistance = 2.0f;
    // Far longer than the test, so no ball comes back to the waiting ones and upsets the counts.
    warmed->lifetime = 100.0f;
    warmed->idleThrowInterval = 0.0f;
    warmed->warmBalls = 3;
    t.Frames(1, STEP);
    EXPECT_EQ(warmed->BallsWaiting(), 3);
    // Taken once the warm balls exist. A newly made ball would bring its own components, so an
    // unchanged count shows that the throws only used the waiting ones.
    const std::size_t components = t.Get().ComponentCount();
    for (int i = 1; i <= 3; ++i) {
        warmed->Throw({540, 960});
        t.Frames(1, STEP);
        EXPECT_EQ(warmed->BallsInFlight(), i);
        EXPECT_EQ(warmed->BallsWaiting(), 3 - i);
    }
    EXPECT_EQ(t.Get().ComponentCount(), components) << "a throw made a ball";
    SceneObject* inFlight = Flying();
    ASSERT_NE(inFlight, nullptr);
    EXPECT_FALSE(inFlight->GetComponent<Rigidbody>()->IsKinematic());
    // With none waiting, the launcher makes another ball rather than dropping the throw.
    warmed->Throw({540, 960});  // a fourth: one more is made
    t.Frames(1, STEP);
    EXPECT_EQ(warmed->BallsInFlight(), 4);
    EXPECT_GT(t.Get().ComponentCount(), components);
}

// Follows one ball through throw, expiry and second throw. The template is changed after the
// launcher has started, which works because this launcher makes its copies at the throw.
TEST_F(Launching, AThrowTakesBackABallOutOfPlayShownAndArmedAsTheTemplate) {
    ball->AddComponent<MeshRenderer>();
    ball->AddComponent<app::DWGDestroyer>()->radius = 1.5f;
    Tap();
    SceneObject* first = Flying();
    ASSERT_NE(first, nullptr);
    // The destroyer gone from the ball in flight (removed by other code).
    Object::Destroy(first->GetComponent<app::DWGDestroyer>());
    t.Frames(110, STEP);  // past the two-second lifetime
    ASSERT_EQ(launcher->BallsWaiting(), 1);
    // Hidden while parked, so the next throw has to switch the renderer back on.
    EXPECT_FALSE(first->GetComponent<MeshRenderer>()->Enabled());

    Tap();
    EXPECT_EQ(Flying(), first);  // the same object, not a new one
    EXPECT_EQ(launcher->BallsWaiting(), 0);
    EXPECT_EQ(launcher->BallsInFlight(), 1);
    EXPECT_TRUE(first->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(first->GetComponent<Rigidbody>()->IsKinematic());
    const auto* destroyer = first->GetComponent<app::DWGDestroyer>();
    // The destroyer was removed in flight, so the throw has to add a new one and give it the
    // template's radius, not the default.
    ASSERT_NE(destroyer, nullptr);
    EXPECT_FLOAT_EQ(destroyer->radius, 1.5f);
    // The same arc as a new ball's: half a second later it is on the tapped point.
    t.Frames(25, STEP);
    // Nothing of the first flight may remain: leftover velocity would carry the ball off the arc
    // and past the point.
    EXPECT_TRUE(runtimetest::Near(first->GetTransform().Position(), {0, 0, 10}, 0.15f));
}

TEST_F(Launching, ABallWhoseBlastIsSpentIsArmedAgainWhenThrownAgain) {
    ball->AddComponent<app::DWGDestroyer>();
    SceneObject* floor = SceneObject::Create("Floor");
    // The slab is one unit thick, so its top lies at y = 0, the height of the tapped point, and
    // the ball meets it by the end of its arc.
    floor->GetTransform().SetPosition({0, -0.5f, 10});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Tap();
    SceneObject* first = Flying();
    ASSERT_NE(first, nullptr);
    // 0.8 s, comfortably past the half-second flight.
    t.Frames(40, STEP);  // it lands on the floor: the blast spends the destroyer
    auto* spent = first->GetComponent<app::DWGDestroyer>();
    ASSERT_NE(spent, nullptr);
    EXPECT_FALSE(spent->Enabled());
    t.Frames(70, STEP);  // past the two-second lifetime
    ASSERT_EQ(launcher->BallsWaiting(), 1);

    Tap();
    ASSERT_EQ(Flying(), first);
    // Where the destroyer is still on the ball, arming means enabling it again; adding another
    // would leave two on one ball.
    EXPECT_EQ(first->GetComponent<app::DWGDestroyer>(), spent) << "the same component, not a new one";
    EXPECT_TRUE(spent->Enabled()) << "armed for its next strike";
}

}  // namespace
