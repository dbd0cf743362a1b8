// The shipped wallpaper scenes that look through the projection window: each loads from the build
// list without a warning or an error, is wired as the runtime expects (window, eye, camera), and
// moves its eye under a shipped hand trace so the view parallaxes.
#include <gtest/gtest.h>

#include <string>

#include "app/catalog/WallpaperItem.h"
#include "app/runtime/ProjectionGyroscope.h"
#include "app/runtime/ProjectionPlane.h"
#include "app/runtime/ProjectionPlaneCamera.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoProbe.h"
#include "host/run/HostRun.h"
#include "host/run/SensorTrace.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

struct SceneCase {
    const char* scene;
    bool showsBox;  // the alignment box is the room's walls
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class WallpaperScene : public ::testing::TestWithParam<SceneCase> {
protected:
    WallpaperScene() : data("pellar-wallpaper-data") {}
    testing_support::TempFolder data;
};

TEST_P(WallpaperScene, LoadsCleanlyAndParallaxesUnderAHandTrace) {
    const SceneCase& c = GetParam();
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = c.scene;
    o.fps = 30.0f;
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());

    engine::SceneManager& scenes = run.GetEngine().Scenes();
    ASSERT_NE(scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), c.scene);
    engine::SceneObject* window = scenes.FindObjectByPath("Window");
    engine::SceneObject* eye = scenes.FindObjectByPath("Eye/Main Camera");
    ASSERT_TRUE(window && eye);
    auto* plane = window->GetComponent<app::ProjectionPlane>();
    auto* camera = eye->GetComponent<app::ProjectionPlaneCamera>();
    auto* parallax = eye->GetComponent<app::ProjectionGyroscope>();
    ASSERT_TRUE(plane && camera && parallax && eye->GetComponent<engine::Camera>());
    EXPECT_EQ(camera->ProjectionScreen.Get(), plane);
    // The window takes the portrait screen's ratio at start.
    EXPECT_NEAR(plane->Size.x / plane->Size.y, 1080.0f / 2340.0f, 1e-4f);
    ASSERT_EQ(plane->AlignmentCube() != nullptr, true);
    EXPECT_EQ(plane->AlignmentCube()->ActiveSelf(), c.showsBox);

    // A hand slowly tilting the phone: the gyroscope drives the eye off-centre, and the camera keeps
    // looking through the window from in front of it.
    std::string error;
    std::optional<host::SensorTrace> trace =
        host::SensorTrace::Load(std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv", error);
    ASSERT_TRUE(trace) << error;
    float farthest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        const host::SensorTrace::Sample s = trace->At(run.NextFrameTime());
        run.Input().SetGyro(s.gyro);
        run.Input().SetAcceleration(s.acceleration);
        run.Step();
        const engine::Vector3 local = eye->GetTransform().LocalPosition();
        farthest = std::max(farthest, std::max(std::abs(local.x), std::abs(local.y)));
        ASSERT_TRUE(camera->EyeInFront()) << "frame " << i;
    }
    EXPECT_TRUE(parallax->GyroEnabled());
    EXPECT_GT(farthest, 0.25f * parallax->MaxCameraAngleX) << "the eye hardly moved";
    EXPECT_LE(farthest, std::max(parallax->MaxCameraAngleX, parallax->MaxCameraAngleY) + 1e-4f);

    // The catalog's record of the wallpaper names this scene and shows its previews.
    std::string why;
    auto item = engine::AssetDatabase::Instance().Load<app::WallpaperItem>(
        std::string("catalog/items/") + c.scene + ".json", &why);
    ASSERT_TRUE(item) << why;
    EXPECT_EQ(item->SceneName(), c.scene);
    EXPECT_TRUE(item->preview && item->previewVideo);

    for (const engine::LogLine& line : run.Logs().Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// The catalog's previews of the scene: a portrait still and a few seconds of video, both decodable.
TEST_P(WallpaperScene, HasAPreviewStillAndVideo) {
    const std::string base = std::string(PELLAR_SOURCE_DIR) + "/content/catalog/previews/" + GetParam().scene;
    engine::Image still;
    std::string error;
    ASSERT_TRUE(still.LoadPng(base + ".png", error)) << error;
    EXPECT_EQ(still.Width(), 360);
    EXPECT_EQ(still.Height(), 780);
    engine::VideoProbe::Info info;
    ASSERT_TRUE(engine::VideoProbe::Probe(base + ".mp4", info, error)) << error;
    EXPECT_EQ(info.width, 360);
    EXPECT_EQ(info.height, 780);
    EXPECT_GE(info.durationSeconds, 4.0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WallpaperScene,
                         ::testing::Values(SceneCase{"FloatingRoom", true}, SceneCase{"Planets", false},
                                           SceneCase{"Galaxy", false}, SceneCase{"Neon", false},
                                           SceneCase{"Aquarium", true}, SceneCase{"Knives", true},
                                           SceneCase{"BrickWall", true}, SceneCase{"Gems", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.scene); });

}  // namespace
