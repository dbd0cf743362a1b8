// The showcase scenes under content/scenes/Extras/: each loads without a warning and runs, its demo
// controls reach the components they drive, and between them and the wallpapers every scene script of
// the catalog's list runs in a shipped scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenes/characters/CameraHolderButterflies.h"
#include "app/scenes/motions/UIController.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include <functional>
#include "host/run/HostRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

// Serves both as the content root of each run and as the tree the last test scans, so the scenes
// that are run and the scenes that are searched come from the same place.
const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/content";

// One run of one showcase scene, with its own data folder. A test calls run.Start(), steps frames,
// drives it with Tap or run.Input(), and ends with Clean() so that the log of everything it did is
// checked.
struct Showcase {
    explicit Showcase(const char* file) : data("pellar-showcase-data"), run(Options(data.Path(), file)) {}
    static host::RunOptions Options(const std::string& dir, const char* file) {
        host::RunOptions o = testing_support::TestRunOptions(dir, CONTENT);
        // The scene is given as a path to its file. The frame rate and screen size set below are
        // what the tests count on: 30 frames make a second, and tap places assume 1080 x 1920.
        o.scene = CONTENT + "/scenes/Extras/" + file;
        o.fps = 30.0f;
        o.screen = "1080x1920";
        return o;
    }
    engine::SceneObject* Find(const char* path) { return run.GetEngine().Scenes().FindObjectByPath(path); }
    // Press and release each get a step of their own, so the scene sees the pointer down in one
    // frame and up in the next. A tap therefore costs two frames, and its effect can be checked as
    // soon as this returns. Places are in pixels with y counted from the bottom.
    void Tap(engine::Vector2 at) {
        run.Input().PointerDown(at);
        run.Step();
        run.Input().PointerUp();
        run.Step();
    }
    ::testing::AssertionResult Clean() {
        // Fails on the first line above or below Info level and gives its text as the message.
        for (const engine::LogLine& line : run.Logs().Lines())
            if (line.level != engine::LogLevel::Info) return ::testing::AssertionFailure() << line.text;
        return ::testing::AssertionSuccess();
    }

    // Must stay declared before run: members are built in this order and run's options need the
    // folder's path. They are destroyed in reverse, so the run ends before its folder goes.
    testing_support::TempFolder data;
    host::HostRun run;
};

TEST(ShowcaseScenes, ButterfliesSwitchEffectsFromTheOverlayButtons) {
    Showcase s("Butterflies.json");
    ASSERT_TRUE(s.run.Start());
    s.run.StepFrames(10);
    auto* orbit = s.Find("Main Camera")->GetComponent<app::CameraHolderButterflies>();
    ASSERT_TRUE(orbit && orbit->Instance());
    EXPECT_EQ(orbit->Instance()->name, "Monarchs");
    // The buttons are 110 x 35 at (5, 5), (5, 45), (5, 85) times the dpi scale, from the top-left.
    const float k = orbit->WindowDpi();
    // Aims near the middle of a button: 5 + 55 = 60 across and 17 below its top edge, flipped
    // because the pointer's y counts up. With k = 1, the button at 45 is tapped at (60, 1858).
    auto button = [&](float top) { return engine::Vector2(60 * k, 1920 - (top + 17) * k); };
    // Going back from the first effect wraps to the last one; the first Next below then wraps
    // forward to Monarchs, and the second reaches Morphos at index 1.
    s.Tap(button(45));  // Previous effect
    EXPECT_EQ(orbit->Instance()->name, "Glasswings");
    s.Tap(button(5));  // Next effect
    s.Tap(button(5));
    EXPECT_EQ(orbit->Instance()->name, "Morphos");
    s.Tap(button(85));  // Play again
    EXPECT_EQ(orbit->TemplateIndex(), 1);
    // Another second of frames lets the replayed effect run before the log is checked.
    s.run.StepFrames(30);
    EXPECT_TRUE(s.Clean());
}

TEST(ShowcaseScenes, PhysicsToysRunAndTheButtonsSetTheSpeed) {
    Showcase s("PhysicsToys.json");
    ASSERT_TRUE(s.run.Start());
    s.run.StepFrames(60);
    engine::SceneObject* nucleus = s.Find("Nucleus");
    ASSERT_TRUE(nucleus);
    EXPECT_GT(nucleus->GetTransform().ChildCount(), 3) << "the nucleus is building";
    // "Slow motion" sits at the top-left of the 1080 x 1920 reference canvas.
    s.Tap({250, 1920 - 90});
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    // Back to full speed, so the crate check below does not run in slow motion.
    s.Tap({700, 1920 - 90});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    s.run.Input().TapKey(engine::KeyCode::Space);
    // Three frames are a tenth of a second, well inside the five seconds that a dropped object
    // lasts.
    s.run.StepFrames(3);
    EXPECT_NE(s.run.GetEngine().Scenes().FindObject("Crate"), nullptr) << "space drops a crate";
    EXPECT_TRUE(s.Clean());
}

TEST(ShowcaseScenes, EffectsSwitchByButtonsAndKeys) {
    Showcase s("Effects.json");
    ASSERT_TRUE(s.run.Start());
    s.run.StepFrames(5);
    auto* ui = s.Find("Switcher")->GetComponent<app::UIController>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->TemplateCount(), 3);
    EXPECT_TRUE(s.Find("Effects/Sloshing Potion")->ActiveSelf());
    // The path lookup has to find inactive objects too, since the Mirror Ball is fetched here
    // while switched off.
    EXPECT_FALSE(s.Find("Effects/Mirror Ball")->ActiveSelf());
    s.Tap({1080 - 190, 1920 - 250});  // Next
    EXPECT_TRUE(s.Find("Effects/Mirror Ball")->ActiveSelf());
    s.run.Input().TapKey(engine::KeyCode::E);
    s.run.StepFrames(3);
    // Passes as soon as either lookup reports a disabled component; it fails only if both are
    // enabled.
    EXPECT_FALSE(s.Find("Sun")->GetComponent<engine::Behaviour>()->Enabled() &&
                 s.Find("Sun")->GetComponent<engine::Light>()->Enabled());
    EXPECT_TRUE(s.Clean());
}

TEST(ShowcaseScenes, CharactersGoWhereTheyAreSent) {
    Showcase s("Characters.json");
    ASSERT_TRUE(s.run.Start());
    s.run.StepFrames(5);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    // A tap on the fly pad starts the dragon walking.
    engine::SceneObject* dragon = s.Find("Dragon");
    // Projecting the pad through the main camera gives the pixel to tap, so the test still hits it
    // if the pad or the camera is moved in the scene. Only x and y are used.
    const engine::Vector3 pad = cam->WorldToScreenPoint(s.Find("Fly Pad")->GetTransform().Position());
    s.Tap({pad.x, pad.y});
    EXPECT_TRUE(dragon->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // A tap on open ground sends the hero there.
    engine::SceneObject* hero = s.Find("Hero");
    // A copy taken before the tap, so the distance walked is measured from where the hero stood.
    const engine::Vector3 start = hero->GetTransform().Position();
    const engine::Vector3 ground = cam->WorldToScreenPoint({4, 0, -3});
    s.Tap({ground.x, ground.y});
    // The path must exist by the end of the tap's two frames; the 45 frames after it, a second and
    // a half, are for the walking.
    EXPECT_TRUE(hero->GetComponent<engine::NavMeshAgent>()->HasPath());
    s.run.StepFrames(45);
    EXPECT_GT(glm::length(hero->GetTransform().Position() - start), 1.0f) << "the hero walked";
    // The car drives to its parking spot when told to and closes its doors there.
    ASSERT_TRUE(s.run.GetEngine().Scenes().FindObject("Car"));
    // The message goes by object name and method name, with the target as one string: "4.5 0 1" is
    // the point (4.5, 0, 1) that the distance check below uses.
    ASSERT_TRUE(s.run.GetEngine().SendMessage("Car", "MoveToPoint", "4.5 0 1"));
    s.run.StepFrames(60);
    EXPECT_LT(glm::length(s.Find("Car")->GetTransform().Position() - engine::Vector3(4.5f, 0, 1)), 0.5f);
    EXPECT_TRUE(s.Clean());
}

// Every scene script of the catalog's list appears in at least one shipped scene file.
TEST(ShowcaseScenes, EverySceneScriptRunsInAShippedScene) {
    std::set<std::string> used;
    // A std::function rather than auto, because the lambda calls itself by name to go down through
    // the children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        // The key is tested first because indexing a const json object with a missing key is not
        // allowed. A component without a type adds an empty string, which matches no script.
        if (o.contains("components"))
            for (const auto& c : o["components"]) used.insert(c.value("type", ""));
        if (o.contains("children"))
            for (const auto& child : o["children"]) walk(child);
    };
    // The recursive walk takes in Extras as well as the wallpapers above it. A file that is not
    // valid JSON makes parse throw, which fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CONTENT + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json doc = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const auto& o : doc["objects"]) walk(o);
    }
    // Scripts may sit only on objects that are copied in at run time, so templates count too. A
    // template file is itself one object, while a scene file holds a list under "objects".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CONTENT + "/templates")) {
        if (entry.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(entry.path())));
    }
    // Kept by hand, and compared exactly with the "type" strings, case included. A new scene
    // script is checked only once its name is added here.
    const char* scripts[] = {
        "Rotate", "AxisRotator", "rotator", "HeavenlyBody", "daynight", "ScrollTex", "UVScroller_C",
        "SkyboxGradientChanger", "WobbleT", "LightColors", "LivingParticleController", "ParticleSystemTimeline",
        "MaskBloom", "RealtimeReflection1", "ActivateChest", "Fly", "Land", "FreeFly", "Eat", "DragonRayCast",
        "RotateRigidbody", "Nucleon", "NucleonSpawner", "Mingie", "SphereSpawner", "Test", "FairyMeteorAddForceDemo",
        "SlowmoToggler", "CameraControler", "CameraController", "CameraHolderButterflies", "CameraScript",
        "CameraControl", "UIController", "animControl", "PlayerController", "PlayerMotor", "SuperSimpleMovement",
        "LookAtTarget", "DontDestroyOnLoad", "NameTransfer"};
    // EXPECT rather than ASSERT, so one run names every script that is absent.
    for (const char* s : scripts) EXPECT_TRUE(used.count(s)) << s << " is in no shipped scene";
}

}  // namespace
