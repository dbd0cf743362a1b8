// What keeps a scene that could idle (it has an IdleWhenStill) at the full rate: each thing that
// moves by itself or by input, alone in an otherwise still scene.
#include <functional>
#include <memory>

#include "app/runtime/IdleWhenStill.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

// Turns its object a little every frame.
class Turner : public engine::Behaviour {
public:
    // One degree about y per frame: the object stays in place, so rotation alone has to count as
    // movement.
    void Update() override { GetTransform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f)); }
};

// Waits a long time: a routine that will move something later.
class Waiter : public engine::Behaviour {
public:
    void Start() override { StartRoutine(Wait()); }
    // 100 seconds is meant to outlast the frames stepped below, so the routine is still pending
    // when the idle rate is read and has moved nothing itself.
    engine::Routine Wait() { co_await engine::WaitForSeconds(100.0f); }
};

class IdleWhenStillTest : public runtimetest::RuntimeFixture {};

TEST_F(IdleWhenStillTest, OnlyASceneWhereNothingMovesIdles) {
    using Objects = engine::SceneObject*;
    // setUp adds a single source of activity to a scene that is otherwise identical to the
    // "nothing" case, so a wrong result points at that source.
    struct Case {
        const char* what;
        std::function<void(engine::ScriptedInput&, Objects camera, Objects thing)> setUp;
        bool idles;
    };
    const Case cases[] = {
        {"nothing", [](engine::ScriptedInput&, Objects, Objects) {}, true},
        {"a touch held", [](engine::ScriptedInput& in, Objects, Objects) { in.PointerDown({10, 10}); }, false},
        {"the gyroscope turning", [](engine::ScriptedInput& in, Objects, Objects) {
             in.SetSensors(true, true);
             in.SetGyro({0.0f, 0.5f, 0.0f});
         }, false},
        {"a turning camera", [](engine::ScriptedInput&, Objects camera, Objects) { camera->AddComponent<Turner>(); }, false},
        {"a turning renderer", [](engine::ScriptedInput&, Objects, Objects thing) { thing->AddComponent<Turner>(); }, false},
        {"a particle system playing", [](engine::ScriptedInput&, Objects, Objects thing) {
             thing->AddComponent<engine::ParticleSystem>()->Play();
         }, false},
        {"an enabled animator", [](engine::ScriptedInput&, Objects, Objects thing) { thing->AddComponent<engine::Animator>(); }, false},
        {"a falling body", [](engine::ScriptedInput&, Objects, Objects) {
             // The body is an object of its own, leaving the camera and the rendered thing
             // untouched.
             engine::SceneObject* ball = engine::SceneObject::Create("Ball");
             ball->AddComponent<engine::SphereCollider>();
             ball->AddComponent<engine::Rigidbody>();
         }, false},
        {"a routine waiting", [](engine::ScriptedInput&, Objects, Objects thing) { thing->AddComponent<Waiter>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine is destroyed before the new one is built; assigning directly would
        // construct the second while the first still existed. The scripted input is replaced as
        // well, otherwise a touch held in one case would keep the next scene awake.
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        input = engine::ScriptedInput();
        engine::Input::SetSource(&input);
        engine::SceneObject* camera = Make("Camera");
        camera->AddComponent<engine::Camera>();
        engine::SceneObject* thing = Make("Thing");
        thing->AddComponent<engine::MeshRenderer>();
        auto* idle = Make("Idle")->AddComponent<app::IdleWhenStill>();
        c.setUp(input, camera, thing);
        // Runs past the component's own still-frame count with ten frames to spare, so the test
        // follows a changed default.
        Step(idle->StillFrames + 10);
        // The rate is read through a static call, and 0 stands for no idling.
        EXPECT_EQ(app::IdleWhenStill::CurrentIdleRate(), c.idles ? idle->IdleFrameRate : 0.0f);
    }
    // The last case does not idle, so this checks that the rate is still 0 once no scene is left.
    eng.reset();
    EXPECT_EQ(app::IdleWhenStill::CurrentIdleRate(), 0.0f) << "a scene gone idles no more";
}

}  // namespace
