// The point-and-walk controllers on the navigation layer, the effect switcher and the name entry.
#include <memory>

#include "app/scenes/motions/NameTransfer.h"
#include "app/scenes/characters/PlayerController.h"
#include "app/scenes/characters/PlayerMotor.h"
#include "app/scenes/motions/UIController.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/WalkingCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::Vector3;
using runtimetest::Near;

// Builds small scenes in code, steps them and checks where things end up. Walkable surfaces are
// tested on their own first, then an agent crossing one, then the controllers that turn a screen
// press or a line of text into an agent's destination; the last two tests drive an effect switcher
// and a name field with scripted keys. The fixture supplies the engine, the input and the captured
// log, and the tests wire component fields before their first Tick. A frame lasts 1/64 s, which a
// float holds exactly, so 64 frames make one second without rounding drift.
constexpr float TICK = 1.0f / 64.0f;

class NavigationAndSwitcher : public runtimetest::RuntimeFixture {
protected:
    NavigationAndSwitcher() { engine::Screen::SetSize(1080, 1920); }
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }
    // A 20 x 20 walkable ground at height 0 with a collider to point at.
    engine::NavSurface* Ground() {
        engine::SceneObject* g = Make("Ground");
        // The box is 0.1 thick and centred at -0.05, so its top lies at height 0, level with the
        // walkable surface. Collider and surface sit on separate objects, which lets a test remove
        // the walkable part by its name and leave the collider standing.
        g->GetTransform().SetPosition({0, -0.05f, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({20, 0.1f, 20});
        engine::SceneObject* surface = Make("Walkable");
        auto* s = surface->AddComponent<engine::NavSurface>();
        s->size = {20, 20};
        return s;
    }
};

TEST_F(NavigationAndSwitcher, SurfacesProjectPointsAndGiveHeights) {
    engine::NavSurface* level = Ground();
    // Projection keeps x and z and replaces the height with that of the surface. The 20 x 20
    // ground reaches from -10 to 10 on both axes, hence the clamped corner in the next check.
    EXPECT_TRUE(Near(level->Project({3, 5, -2}), {3, 0, -2}));
    EXPECT_TRUE(Near(level->Project({30, 1, -40}), {10, 0, -10})) << "clamped onto the rectangle";
    // A 3 x 3 height field over 4 x 4 units at height 1: a ridge along x = 0 of height 2.
    engine::SceneObject* hill = Make("Hill");
    hill->GetTransform().SetPosition({50, 1, 0});
    auto* h = hill->AddComponent<engine::NavSurface>();
    h->size = {4, 4};
    h->resolution = 3;
    // Three samples over 4 units stand 2 apart, at x = 48, 50 and 52. The three rows are equal, so
    // z does not affect the height. Heights add to the object's own 1: at x = 50 that gives 1 + 2
    // = 3, and at x = 51, midway between 2 and 0, it gives 1 + 1 = 2.
    h->heights = {0, 2, 0, 0, 2, 0, 0, 2, 0};
    EXPECT_FLOAT_EQ(h->HeightAt(50, 0), 3.0f);
    EXPECT_FLOAT_EQ(h->HeightAt(51, 1.3f), 2.0f) << "half way down the ridge";
    EXPECT_FLOAT_EQ(h->HeightAt(60, 0), 1.0f) << "clamped to the edge";
    EXPECT_EQ(engine::NavSurface::Nearest({49, 0, 0}), h);
    EXPECT_EQ(engine::NavSurface::Nearest({2, 0, 0}), level);
    // Eight heights no longer fill the 3 x 3 grid, so the field is ignored and the object's own
    // height of 1 remains.
    h->heights.pop_back();
    EXPECT_FLOAT_EQ(h->HeightAt(50, 0), 1.0f) << "a short height field is read as level";
}

TEST_F(NavigationAndSwitcher, AgentWalksAtItsSpeedAndStopsShort) {
    Ground();
    engine::SceneObject* walker = Make("Walker");
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 1;
    // The target is given 3 units above the ground; the agent stores it projected to height 0.
    // Path and desired velocity are there at once, before a frame has run.
    ASSERT_TRUE(agent->SetDestination({0, 3, 9}));
    EXPECT_TRUE(Near(agent->Destination(), {0, 0, 9}));
    EXPECT_TRUE(Near(agent->DesiredVelocity(), {0, 0, 4}));
    Tick(64);  // 4 units
    EXPECT_TRUE(Near(walker->GetTransform().Position(), {0, 0, 4}, 1e-4f));
    EXPECT_NEAR(agent->RemainingDistance(), 5.0f, 1e-4f);
    // Two more seconds at speed 4 would cover 8 units and pass the target at z = 9. The agent
    // halts at 9 - 1 = 8 instead.
    Tick(128);
    EXPECT_TRUE(Near(walker->GetTransform().Position(), {0, 0, 8}, 1e-4f)) << "a stopping distance short";
    EXPECT_EQ(agent->DesiredVelocity(), Vector3(0.0f));
    // With the surface gone, the collider that is left does not count as ground to walk on.
    engine::Object::Destroy(eng->Scenes().FindObject("Walkable"));
    Tick();
    EXPECT_FALSE(agent->SetDestination({3, 0, 3})) << "no ground to walk";
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationAndSwitcher, PlayerControllerWalksTheCharacterToThePressedGround) {
    Ground();
    engine::SceneObject* camObject = Make("Camera");
    camObject->GetTransform().SetPosition({0, 10, -10});
    camObject->GetTransform().SetRotation(engine::Quat::Euler(45, 0, 0));
    auto* cam = camObject->AddComponent<engine::Camera>();
    engine::SceneObject* hero = Make("Hero");
    auto* agent = hero->AddComponent<engine::NavMeshAgent>();
    // The agent then supplies just the path and the velocity. Were it to move the object as well,
    // agent and character would both be changing the same position.
    agent->updatePosition = false;  // the character walks it
    agent->stoppingDistance = 0.5f;
    auto* walker = hero->AddComponent<engine::WalkingCharacter>();
    auto* pc = Make("Controls")->AddComponent<app::PlayerController>();
    pc->cam = cam;
    pc->agent = agent;
    pc->character = walker;
    Tick();
    // The ground point is turned into screen pixels and pressed there, so the controller has to
    // find its way back from the pixel to (3, 0, 4). The button stays down for one frame so that
    // the controller's update sees it.
    const Vector3 at = cam->WorldToScreenPoint({3, 0, 4});
    input.PointerDown({at.x, at.y});
    Tick();
    input.PointerUp();
    ASSERT_TRUE(agent->HasPath());
    EXPECT_TRUE(Near(agent->Destination(), {3, 0, 4}, 1e-2f));
    // Speed 3.5 toward (3, 0, 4): 5 units, stopping half a unit short.
    EXPECT_TRUE(Near(walker->LastVelocity(), Vector3(3, 0, 4) * (3.5f / 5.0f), 1e-2f));
    // Two seconds are ample: 4.5 units at speed 3.5 take about 1.3 s. One frame covers 3.5 / 64 =
    // 0.055 units, so the stop can be off by nearly that much, which the tolerance of 0.06 allows.
    Tick(128);
    EXPECT_NEAR(agent->RemainingDistance(), 0.5f, 0.06f);
    EXPECT_EQ(walker->LastVelocity(), Vector3(0.0f)) << "within the stopping distance it stands";
    EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vector3(0.6f, 0, 0.8f), 1e-3f)) << "turned to walk there";
}

TEST_F(NavigationAndSwitcher, PlayerMotorTakesAPointAsText) {
    Ground();
    engine::SceneObject* hero = Make("Hero");
    hero->AddComponent<engine::NavMeshAgent>();
    auto* motor = hero->AddComponent<app::PlayerMotor>();
    Tick();
    // Coordinates are separated by spaces. Text that does not parse is logged and leaves the
    // previous destination in force, as the second call shows.
    motor->MoveToPointText("2 0 -3");
    EXPECT_TRUE(Near(hero->GetComponent<engine::NavMeshAgent>()->Destination(), {2, 0, -3}));
    motor->MoveToPointText("2, 0");
    EXPECT_TRUE(log.Contains("PlayerMotor: MoveToPoint takes \"x y z\", not \"2, 0\""));
    EXPECT_TRUE(Near(hero->GetComponent<engine::NavMeshAgent>()->Destination(), {2, 0, -3}));
}

TEST_F(NavigationAndSwitcher, UIControllerShowsOneEffectAndSwitchesDayAndNight) {
    engine::SceneObject* holder = Make("Effects");
    for (const char* name : {"Flame", "Smoke", "Sparks"}) Make(name, holder);
    engine::SceneObject* sun = Make("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    auto* label = Make("Label")->AddComponent<engine::ui::Text>();
    // Both skies use the same shader, but the checks below compare pointers, so the two materials
    // still tell day from night.
    auto day = std::make_shared<engine::Material>("Skybox/Gradient");
    auto night = std::make_shared<engine::Material>("Skybox/Gradient");
    auto* probe = Make("Probe")->AddComponent<engine::ReflectionProbe>();
    auto* ui = Make("UI")->AddComponent<app::UIController>();
    ui->templateHolder = holder;
    ui->directionalLight = light;
    ui->text = label;
    ui->daySkyboxMaterial = day;
    ui->nightSkyboxMaterial = night;
    ui->reflectionProbe = probe;
    Tick();
    // Joins the names of the active children. Two effects showing at once would read like
    // "FlameSmoke", so a match with a single name also proves that the others are hidden.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < holder->GetTransform().ChildCount(); ++i)
            if (holder->GetTransform().GetChild(i)->GetSceneObject()->ActiveSelf()) s += holder->GetTransform().GetChild(i)->GetSceneObject()->name;
        return s;
    };
    EXPECT_EQ(shown(), "Flame");
    EXPECT_EQ(label->GetText(), "Flame");
    ui->ChangeEffect(false);  // back from the first wraps to the last
    EXPECT_EQ(ui->ActiveNumber(), 2);
    EXPECT_EQ(shown(), "Sparks");
    // X steps forward and wraps from index 2 to 0, then goes on to 1; Z steps back from 1 to 0.
    input.TapKey(engine::KeyCode::X);
    Tick(2);
    EXPECT_EQ(shown(), "Flame");
    input.TapKey(engine::KeyCode::X);
    Tick(2);
    EXPECT_EQ(label->GetText(), "Smoke");
    input.TapKey(engine::KeyCode::Z);
    Tick(2);
    EXPECT_EQ(label->GetText(), "Flame");

    input.TapKey(engine::KeyCode::E);
    Tick(2);
    EXPECT_FALSE(light->Enabled());
    EXPECT_EQ(engine::RenderSettings::Skybox(), night);
    input.TapKey(engine::KeyCode::Q);
    Tick(2);
    EXPECT_TRUE(light->Enabled());
    EXPECT_EQ(engine::RenderSettings::Skybox(), day);
    // Nothing draws in this test: the probe says so once and keeps its picture.
    EXPECT_EQ(log.Count("ReflectionProbe: nothing renders here"), 1);
    ui->ChangeEffectText("sideways");
    EXPECT_TRUE(log.Contains("UIController: ChangeEffect takes \"true\" or \"false\", not \"sideways\""));
}

TEST_F(NavigationAndSwitcher, NameTransferStoresWhatWasTyped) {
    engine::SceneObject* fieldObject = Make("Name Field");
    auto* field = fieldObject->AddComponent<engine::ui::InputField>();
    field->characterLimit = 5;
    auto* display = Make("Display")->AddComponent<engine::ui::Text>();
    auto* transfer = Make("Transfer")->AddComponent<app::NameTransfer>();
    transfer->inputField = field;
    transfer->textDisplay = display;
    Tick();
    // Keys reach the field only while it is focused.
    input.TapKey(engine::KeyCode::Q);
    Tick(2);
    EXPECT_EQ(field->GetText(), "");
    field->SetFocused(true);
    // The text grows a, ad, ada, adax; Backspace returns it to ada, and 7 and the space fill it to
    // five characters. Z and B then find the field full and are dropped.
    for (engine::KeyCode k : {engine::KeyCode::A, engine::KeyCode::D, engine::KeyCode::A, engine::KeyCode::X, engine::KeyCode::Backspace,
                              engine::KeyCode::Alpha7, engine::KeyCode::Space, engine::KeyCode::Z, engine::KeyCode::B}) {
        input.TapKey(k);
        Tick(2);
    }
    EXPECT_EQ(field->GetText(), "ada7 ") << "the limit keeps five characters";
    input.TapKey(engine::KeyCode::Return);
    Tick(2);
    EXPECT_FALSE(field->IsFocused());
    transfer->StoreName();
    EXPECT_EQ(transfer->TheName(), "ada7 ");
    // The display puts a space on either side of the stored name. The typed trailing space is kept
    // too, which makes two at the end.
    EXPECT_EQ(display->GetText(), " ada7  ");
}

}  // namespace
