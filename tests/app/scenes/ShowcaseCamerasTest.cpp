// The showcase cameras and controllers, frame by frame at 64 frames a second, against places and
// angles worked out by hand.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/scenes/characters/CameraControl.h"
#include "app/scenes/characters/CameraControler.h"
#include "app/scenes/characters/CameraController.h"
#include "app/scenes/characters/CameraHolderButterflies.h"
#include "app/scenes/characters/CameraScript.h"
#include "app/scenes/motions/DontDestroyOnLoad.h"
#include "app/scenes/motions/LookAtTarget.h"
#include "app/scenes/characters/SuperSimpleMovement.h"
#include "app/scenes/characters/animControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Cursor.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::Quat;
using engine::Vector2;
using engine::Vector3;
using runtimetest::Near;

constexpr float TICK = 1.0f / 64.0f;

class ShowcaseCameras : public runtimetest::RuntimeFixture {
protected:
    ShowcaseCameras() { engine::Screen::SetSize(1080, 1920); }
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }
    // A template that is only a named object: what an effect copy looks like to the camera.
    static std::shared_ptr<engine::SceneObject> Effect(const char* name) { return std::make_shared<engine::SceneObject>(name); }
};

TEST_F(ShowcaseCameras, ClampAngleWrapsOnceThenClamps) {
    const struct {
        float a, min, max, want;
    } cases[] = {
        {30, -20, 80, 30},    {-30, -20, 80, -20},  {100, -20, 80, 80},  {-370, -20, 80, -10},
        {370, -20, 80, 10},   {-725, -720, 720, -365}, {400, 0, 360, 40}, {-360, -400, 400, -360},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::CameraHolderButterflies::ClampAngle(c.a, c.min, c.max), c.want) << c.a << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(ShowcaseCameras, ButterfliesCounterWrapsBothWaysAndShowsAFreshCopy) {
    engine::Screen::SetDpi(420);
    engine::SceneObject* cam = Make("Camera");
    auto* orbit = cam->AddComponent<app::CameraHolderButterflies>();
    orbit->Templates = {Effect("Monarchs"), Effect("Morphos"), Effect("Swallowtails")};
    Tick();
    EXPECT_FLOAT_EQ(orbit->WindowDpi(), 2.1f);
    ASSERT_TRUE(orbit->Instance());
    EXPECT_EQ(orbit->Instance()->name, "Monarchs");
    const struct {
        int n, index;
        const char* shown;
    } steps[] = {{-1, 2, "Swallowtails"}, {1, 0, "Monarchs"}, {1, 1, "Morphos"}, {0, 1, "Morphos"}, {1, 2, "Swallowtails"}, {1, 0, "Monarchs"}};
    for (const auto& s : steps) {
        engine::SceneObject* before = orbit->Instance();
        orbit->Counter(s.n);
        Tick();
        EXPECT_EQ(orbit->TemplateIndex(), s.index);
        ASSERT_TRUE(orbit->Instance());
        EXPECT_EQ(orbit->Instance()->name, s.shown);
        EXPECT_NE(orbit->Instance(), before) << "a fresh copy, also for the same effect";
        EXPECT_EQ(eng->Scenes().FindObject(s.shown), orbit->Instance()) << "the old copy is gone";
    }
    engine::Screen::SetDpi(150);
    engine::SceneObject* low = Make("Low dpi camera");
    auto* lowOrbit = low->AddComponent<app::CameraHolderButterflies>();
    Tick();
    EXPECT_EQ(lowOrbit->WindowDpi(), 1.0f);
    EXPECT_EQ(lowOrbit->Instance(), nullptr) << "no templates, nothing shown";
}

TEST_F(ShowcaseCameras, ButterfliesOrbitsWithADragOutsideThePanelAndZoomsWithTheWheel) {
    engine::Screen::SetDpi(200);  // dpi scale 1: the panel is 380 x 250 at the top-left
    engine::SceneObject* holder = Make("Holder");
    holder->GetTransform().SetPosition({1, 2, 3});
    engine::SceneObject* cam = Make("Camera");
    cam->GetTransform().SetRotation(Quat::Euler(10, 30, 0));
    auto* orbit = cam->AddComponent<app::CameraHolderButterflies>();
    orbit->Holder = holder;
    Tick();
    EXPECT_NEAR(orbit->X(), 30.0f, 1e-3f);
    EXPECT_NEAR(orbit->Y(), 10.0f, 1e-3f);

    // A drag of 40 pixels right and 20 up: mouse axes 4 and 2, so x += 4 x 250 x 0.02 = 20 and
    // y -= 2 x 120 x 0.02 = 4.8.
    input.PointerDown({600, 600});
    Tick();
    input.PointerMove({640, 620});
    Tick();
    EXPECT_NEAR(orbit->X(), 50.0f, 1e-3f);
    EXPECT_NEAR(orbit->Y(), 5.2f, 1e-3f);
    EXPECT_FALSE(engine::Cursor::Visible());
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
    const engine::Quaternion r = Quat::Euler(5.2f, 50, 0);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), r * Vector3(0, 0, -5) + Vector3(1, 2, 3), 1e-3f));
    EXPECT_TRUE(Near(cam->GetTransform().Forward(), r * Vector3(0, 0, 1), 1e-4f));
    // Far down, y stops at the lower limit.
    input.PointerMove({640, 1620});
    Tick();
    EXPECT_NEAR(orbit->Y(), -20.0f, 1e-3f);
    input.PointerUp();
    Tick();
    EXPECT_TRUE(engine::Cursor::Visible());

    // Over the panel (top-left) a drag does not orbit.
    input.PointerDown({100, 1800});
    Tick();
    input.PointerMove({160, 1700});
    Tick();
    input.PointerUp();
    Tick();
    EXPECT_NEAR(orbit->X(), 50.0f, 1e-3f);

    // Two notches of the wheel (axis 0.2) bring it 0.4 nearer, and the camera moves in at once.
    input.Scroll({0, 2});
    Tick();
    EXPECT_NEAR(orbit->currDistance, 4.6f, 1e-4f);
    EXPECT_NEAR(glm::length(cam->GetTransform().Position() - Vector3(1, 2, 3)), 4.6f, 1e-3f);
    // A big turn of the wheel goes past the near limit for that frame; the next frame raises it to 2.
    input.Scroll({0, 60});
    Tick();
    EXPECT_NEAR(orbit->currDistance, 4.6f - 12.0f, 1e-4f);
    Tick();
    EXPECT_NEAR(orbit->currDistance, 2.0f, 1e-5f);
}

TEST_F(ShowcaseCameras, CameraControlerGlidesToThePickedView) {
    engine::SceneObject* a = Make("View A");
    a->GetTransform().SetPosition({0, 0, 0});
    engine::SceneObject* b = Make("View B");
    b->GetTransform().SetPosition({8, 0, 0});
    engine::SceneObject* cam = Make("Camera");
    cam->GetTransform().SetPosition({4, 0, 0});
    auto* c = cam->AddComponent<app::CameraControler>();
    c->views = {a, b};
    c->transitionSpeed = 16;  // a quarter of the way each frame
    Tick(3);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {4, 0, 0})) << "no view picked yet";
    input.TapKey(engine::KeyCode::Alpha2);
    Tick();
    EXPECT_EQ(c->CurentView(), b);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {5, 0, 0}));
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {5.75f, 0, 0}));
    input.TapKey(engine::KeyCode::Alpha1);
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {5.75f * 0.75f, 0, 0}));
}

TEST_F(ShowcaseCameras, CameraControllerFollowsThePlayerSwingsRoundItAndStops) {
    engine::SceneObject* player = Make("Hero");
    player->tag = "Player";
    player->GetTransform().SetPosition({2, 0, 5});
    engine::SceneObject* cam = Make("Camera");
    auto* follow = cam->AddComponent<app::CameraController>();
    follow->offsetDistance = 4;
    follow->offsetHeight = 3;
    follow->smoothing = 32;  // half of the way each frame
    follow->rotateSpeed = 2;
    Tick();
    // Behind and above the player: (2, 3, 1); eased half way from there toward there, so there.
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {2, 3, 1}, 1e-4f));
    EXPECT_TRUE(Near(cam->GetTransform().Forward(), glm::normalize(Vector3(0, -3, 4)), 1e-4f));
    player->GetTransform().SetPosition({6, 0, 5});
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {4, 3, 1}, 1e-4f)) << "half way to its new place";
    // E held: the offset turns 2 degrees a frame about the vertical.
    input.HoldKey(engine::KeyCode::E, true);
    Tick(45);
    input.HoldKey(engine::KeyCode::E, false);
    EXPECT_TRUE(Near(follow->Offset(), Quat::Euler(0, 90, 0) * Vector3(0, 3, -4), 1e-3f));
    Tick(30);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), Vector3(6, 0, 5) + follow->Offset(), 1e-3f));
    // F stops following: the camera stays put while the player walks off, still looking at it.
    input.TapKey(engine::KeyCode::F);
    Tick();
    EXPECT_FALSE(follow->Following());
    const Vector3 parked = cam->GetTransform().Position();
    player->GetTransform().SetPosition({-6, 0, 5});
    Tick(10);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), parked, 1e-4f));
    EXPECT_TRUE(Near(cam->GetTransform().Forward(), glm::normalize(Vector3(-6, 0, 5) - parked), 1e-4f));
}

TEST_F(ShowcaseCameras, CameraControllerWithoutAPlayerWarns) {
    Make("Camera")->AddComponent<app::CameraController>();
    Tick(3);
    EXPECT_EQ(log.Count("CameraController: no object tagged \"Player\" to follow"), 1);
}

TEST_F(ShowcaseCameras, CameraScriptOrbitsTheTargetWhileHeld) {
    engine::SceneObject* target = Make("Statue");
    engine::SceneObject* cam = Make("Camera");
    cam->GetTransform().SetPosition({0, 1, -6});
    auto* turn = cam->AddComponent<app::CameraScript>();
    turn->RotateTarget = target;
    Tick();
    input.PointerDown({500, 500});
    Tick();
    input.PointerMove({560, 500});  // mouse x axis 6: 30 degrees about the target's up
    Tick();
    EXPECT_TRUE(turn->MouseClick());
    EXPECT_TRUE(Near(cam->GetTransform().Position(), Quat::Euler(0, 30, 0) * Vector3(0, 1, -6), 1e-4f));
    input.PointerUp();
    Tick();
    input.Hover({700, 500});
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Position(), Quat::Euler(0, 30, 0) * Vector3(0, 1, -6), 1e-4f)) << "only while held";
}

TEST_F(ShowcaseCameras, CameraControlPansAtTheEdgesWithinItsBounds) {
    engine::SceneObject* cam = Make("Camera");
    cam->tag = "MainCamera";
    cam->GetTransform().SetPosition({0, 10, 0});
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<app::CameraControl>();
    input.Hover({540, 960});
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Forward(), Quat::Euler(40, 0, 0) * Vector3(0, 0, 1), 1e-5f));
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {0, 10, 0})) << "the pointer mid-screen: no pan";
    input.Hover({1079, 960});  // the right edge: +x by 0.5 a frame
    Tick(4);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {2, 10, 0}));
    input.Hover({540, 1919});  // the top edge: +z until z passes 15
    Tick(40);
    EXPECT_NEAR(cam->GetTransform().Position().z, 15.5f, 1e-4f);
    input.Hover({0, 0});  // the bottom-left corner: -x and -z together
    Tick(2);
    EXPECT_TRUE(Near(cam->GetTransform().Position(), {1, 10, 14.5f}));
    // The wheel: one notch in moves one unit along the view while the camera is at least 5 up.
    input.Hover({540, 960});
    input.Scroll({0, 1});
    Tick();
    EXPECT_TRUE(Near(cam->GetTransform().Position(), Vector3(1, 10, 14.5f) + Quat::Euler(40, 0, 0) * Vector3(0, 0, 1), 1e-4f));
}

TEST_F(ShowcaseCameras, SimpleMoversAndLookers) {
    engine::SceneObject* box = Make("Box");
    box->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    box->AddComponent<app::SuperSimpleMovement>();
    input.SetAxis("Vertical", 1);
    Tick(64);
    input.SetAxis("Vertical", 0);
    // Forward in its own space (turned to +x), 3 units in a second.
    EXPECT_TRUE(Near(box->GetTransform().Position(), {3, 0, 0}, 1e-4f));

    engine::SceneObject* head = Make("Head");
    head->GetTransform().SetPosition({0, 0, -5});
    head->AddComponent<app::LookAtTarget>()->target = box;
    auto* blind = Make("Blind")->AddComponent<app::LookAtTarget>();
    Tick();
    EXPECT_TRUE(Near(head->GetTransform().Forward(), glm::normalize(Vector3(3, 0, 5)), 1e-4f));
    EXPECT_FALSE(blind->Enabled());
    EXPECT_EQ(log.Count("LookAtTarget - missing target. Disabling."), 1);
    box->GetTransform().SetPosition({0, 5, -4});
    Tick();
    EXPECT_TRUE(Near(head->GetTransform().Forward(), glm::normalize(Vector3(0, 5, 1)), 1e-4f));
}

TEST_F(ShowcaseCameras, DontDestroyOnLoadMovesItsObjectToTheSurvivors) {
    engine::SceneObject* music = Make("Music");
    music->AddComponent<app::DontDestroyOnLoad>();
    engine::SceneObject* other = Make("Other");
    Tick();
    EXPECT_EQ(music->GetScene(), eng->Scenes().DontDestroyOnLoadScene());
    EXPECT_NE(other->GetScene(), eng->Scenes().DontDestroyOnLoadScene());
}

TEST_F(ShowcaseCameras, AnimControlPlaysTheMoodOfEachButton) {
    nlohmann::json d = {{"default", "Idle"}, {"states", {{{"name", "Idle"}, {"length", 1}}}}};
    for (const char* s : app::animControl::STATES) d["states"].push_back({{"name", s}, {"length", 1}, {"loop", true}});
    engine::LoadReport report("npc");
    engine::SceneObject* npc = Make("Dragon");
    auto* animator = npc->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorControllerLoader::Load(d, report, "Dragon"));
    Make("Controls")->AddComponent<app::animControl>()->theNPC = npc;
    Tick();
    for (int i = 4; i >= 0; --i) {
        input.TapButton(app::animControl::BUTTONS[i]);
        Tick();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(app::animControl::STATES[i])) << app::animControl::BUTTONS[i];
    }
}

}  // namespace
