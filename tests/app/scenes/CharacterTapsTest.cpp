// Tap- and drag-driven character components: the spots that start an animated character and mark its
// arrival, the walker that goes where the pointer points near it, and the drag that twists a body.
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/scenes/characters/DragonRayCast.h"
#include "app/scenes/characters/Eat.h"
#include "app/scenes/characters/Fly.h"
#include "app/scenes/characters/FreeFly.h"
#include "app/scenes/characters/Land.h"
#include "app/scenes/motions/RotateRigidbody.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/support/TapFixture.h"

namespace {

using engine::Vector3;
using runtimetest::Near;

// A character whose state machine names every trigger the spots use: each moves it to a state of the
// trigger's name.
std::shared_ptr<engine::AnimatorController> CharacterController() {
    nlohmann::json d = {{"default", "Idle"}, {"parameters", nlohmann::json::array()}, {"states", {{{"name", "Idle"}, {"length", 1}}}},
                        {"transitions", nlohmann::json::array()}};
    for (const char* trigger : {"Walk", "IsFly", "IsLand", "IsFlyFree", "AventadorDoorsOpen", "AventadorDoorClose"}) {
        d["parameters"].push_back({{"name", trigger}, {"type", "trigger"}});
        d["states"].push_back({{"name", trigger}, {"length", 1}});
        d["transitions"].push_back({{"from", "Any"}, {"to", trigger}, {"conditions", {{{"parameter", trigger}, {"mode", "If"}}}}});
    }
    engine::LoadReport report("character");
    return engine::AnimatorControllerLoader::Load(d, report, "Character");
}

class CharacterTaps : public testing_support::TapFixture {
protected:
    engine::SceneObject* Character(Vector3 at) {
        engine::SceneObject* c = Make("Character");
        c->GetTransform().SetPosition(at);
        c->AddComponent<engine::Animator>()->SetController(CharacterController());
        return c;
    }
    static bool InState(engine::SceneObject* c, const char* state) {
        return c->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

struct SpotCase {
    const char* name;
    std::function<app::CharacterTrigger*(engine::SceneObject*)> add;
    const char* tapState;
    const char* arrivalState;
};

TEST_F(CharacterTaps, SpotsStartTheCharacterAndMarkItsArrival) {
    const SpotCase cases[] = {
        {"Fly", [](engine::SceneObject* o) { return o->AddComponent<app::Fly>(); }, "Walk", "IsFly"},
        {"Land", [](engine::SceneObject* o) { return o->AddComponent<app::Land>(); }, "Walk", "IsLand"},
        {"FreeFly", [](engine::SceneObject* o) { return o->AddComponent<app::FreeFly>(); }, "Walk", "IsFlyFree"},
        {"Eat", [](engine::SceneObject* o) { return o->AddComponent<app::Eat>(); }, "AventadorDoorsOpen", "AventadorDoorClose"},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::SceneObject* character = Character({6, 0, 0});
        engine::SceneObject* spot = Make("Spot");
        spot->AddComponent<engine::BoxCollider>();
        app::CharacterTrigger* trigger = c.add(spot);
        trigger->character = character;
        Tick(2);
        EXPECT_TRUE(InState(character, "Idle"));
        Tap({40, 40});  // beside the spot
        EXPECT_TRUE(InState(character, "Idle"));
        Tap();
        EXPECT_TRUE(InState(character, c.tapState));
        EXPECT_FALSE(trigger->Done());

        // The character comes within half a unit: the arrival fires and the spot is done; a tap then
        // no longer starts it.
        character->GetTransform().SetPosition({0.4f, 0, 0});
        Tick();
        EXPECT_TRUE(trigger->Done());
        EXPECT_TRUE(InState(character, c.arrivalState));
        character->GetTransform().SetPosition({6, 0, 0});
        character->GetComponent<engine::Animator>()->Play("Idle");
        Tick();
        Tap();
        EXPECT_TRUE(InState(character, "Idle")) << "a done spot ignores taps";
    }
}

TEST_F(CharacterTaps, SpotWithoutAnAnimatedCharacterWarns) {
    Make("Spot")->AddComponent<app::Fly>()->character = Make("Statue");
    Tick();
    EXPECT_EQ(log.Count("Fly: no character with an animator"), 1);
}

TEST_F(CharacterTaps, DragonWalksToThePointedGroundNearItAndStops) {
    // Ground: a thin slab in the plane z = 0 facing the camera, the dragon standing on it at the centre.
    engine::SceneObject* ground = Make("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 40, 0.1f});
    engine::SceneObject* dragon = Make("Dragon");
    auto* walk = dragon->AddComponent<app::DragonRayCast>();
    Tick();
    // The screen centre meets the ground at the origin; a point 2 units right is within reach.
    engine::Camera* cam = engine::Camera::Main();
    const Vector3 near = cam->WorldToScreenPoint({2, 0, -0.05f});
    const Vector3 far = cam->WorldToScreenPoint({5, 0, -0.05f});
    input.PointerDown({far.x, far.y});
    Tick();
    input.PointerUp();
    Tick();
    EXPECT_FALSE(walk->Moving()) << "5 units is out of reach";

    input.PointerDown({near.x, near.y});
    Tick();
    input.PointerUp();
    ASSERT_TRUE(walk->Moving());
    EXPECT_TRUE(Near(walk->TargetPosition(), {2, 0, -0.05f}, 1e-3f));
    // Speed 3: 3/64 of a unit a frame (the press frame moved it already), so 2.00 units take 43 frames.
    Tick(41);
    EXPECT_TRUE(walk->Moving());
    EXPECT_NEAR(dragon->GetTransform().Position().x, 42 * 3.0f / 64, 1e-3f);
    Tick(2);
    EXPECT_FALSE(walk->Moving());
    EXPECT_TRUE(Near(dragon->GetTransform().Position(), walk->TargetPosition(), 1e-5f));
    // It turned toward (target - here, with its own height as y), 3/64 of the rest each frame: from 91
    // degrees away to 91 x (61/64)^43, about 12.
    const float cosine = glm::dot(dragon->GetTransform().Forward(), glm::normalize(Vector3(2, 0, -0.05f)));
    EXPECT_NEAR(glm::degrees(std::acos(cosine)), 91.43f * std::pow(61.0f / 64.0f, 43.0f), 0.5f);
}

TEST_F(CharacterTaps, RotateRigidbodyTwistsWithTheDragWhileTheFingerMoves) {
    engine::SceneObject* cube = Make("Cube");
    cube->AddComponent<engine::BoxCollider>();
    auto* body = cube->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* twist = cube->AddComponent<app::RotateRigidbody>();
    twist->rb = body;
    twist->strength = 1;
    eng->StepFrames(1, 0.02f);
    input.SetTouches({{100, 100}});
    eng->StepFrames(1, 0.02f);  // began
    input.SetTouches({{110, 105}});
    eng->StepFrames(1, 0.02f);  // moved: direction (10, 5)
    EXPECT_TRUE(twist->Rotating());
    EXPECT_TRUE(Near(Vector3(twist->Direction(), 0), {10, 5, 0}));
    eng->StepFrames(1, 0.02f);  // a physics step adds the torque (-5, -10, 0) x 0.02
    EXPECT_LT(body->AngularVelocity().x, 0.0f);
    EXPECT_LT(body->AngularVelocity().y, body->AngularVelocity().x) << "twice the twist about y";
    input.SetTouches({});
    eng->StepFrames(1, 0.02f);
    EXPECT_FALSE(twist->Rotating()) << "the lifted finger ends it";
}

}  // namespace
