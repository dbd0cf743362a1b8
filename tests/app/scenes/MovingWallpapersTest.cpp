// The aquarium, knife and brick wall wallpapers as shipped move by themselves with the phone held still
// (and say nothing worse than information while they do).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/brickwall/WallRebuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "host/run/HostRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using engine::Vector3;

struct Case {
    const char* scene;
    // What shows the scene moving: a few numbers read from its objects.
    std::function<std::vector<float>(engine::SceneManager&)> pose;
};

std::vector<float> PoseOf(engine::SceneManager& scenes, const std::string& path) {
    engine::SceneObject* o = scenes.FindObjectByPath(path);
    if (!o) return {};
    const Vector3 p = o->GetTransform().Position();
    const engine::Quaternion q = o->GetTransform().Rotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
}

const Case CASES[] = {
    {"Aquarium",
     [](engine::SceneManager& s) {
         std::vector<float> v = PoseOf(s, "School/Fish 1");
         // The anemone's blended tentacle tips.
         if (engine::SceneObject* a = s.FindObjectByPath("Anemones/Anemone 1")) {
             const auto& verts = a->GetComponent<engine::MeshFilter>()->GetMesh()->Vertices();
             v.push_back(verts.back().x);
             v.push_back(verts.back().y);
         }
         return v;
     }},
    {"Knives", [](engine::SceneManager& s) { return PoseOf(s, "Karambit/Model"); }},
    {"BrickWall",
     [](engine::SceneManager& s) {
         // The launcher throws by itself after a few quiet seconds and the wall breaks.
         engine::SceneObject* wall = s.FindObjectByPath("Wall");
         auto* rebuilder = wall ? wall->GetComponent<app::WallRebuilder>() : nullptr;
         return rebuilder ? std::vector<float>{rebuilder->Broken() ? 1.0f : 0.0f} : std::vector<float>{};
     }},
};

host::RunOptions Options(const testing_support::TempFolder& data, const char* scene) {
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = scene;
    o.fps = 30.0f;
    o.screen = "540x1170";
    return o;
}

TEST(MovingWallpapers, EachRunsWithoutAWarningAndMovesWithThePhoneStill) {
    for (const Case& c : CASES) {
        testing_support::TempFolder data("pellar-wallpaper-scene");
        engine::CaptureLogSink log;
        host::HostRun run(Options(data, c.scene));
        ASSERT_TRUE(run.Start()) << c.scene;
        engine::SceneManager& scenes = run.GetEngine().Scenes();
        run.Step();
        const std::vector<float> first = c.pose(scenes);
        ASSERT_FALSE(first.empty()) << c.scene << ": the objects the case reads are missing";
        for (int i = 0; i < 150; ++i) run.Step();
        EXPECT_NE(c.pose(scenes), first) << c.scene << " stood still for five seconds";
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Info) << c.scene << ": " << engine::Log::Format(line);
        }
    }
}

}  // namespace
