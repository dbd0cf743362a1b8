// The shipped Gems wallpaper: its stones are all in the gem registry and turn by themselves, which
// repacks the gem buffers once a frame; its camera blooms; and a rendered frame shows lit, coloured
// stones on the velvet, not a flat screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/scenes/gems/GemManager.h"
#include "app/scenes/gems/GemObject.h"
#include "app/scenes/effects/MaskBloom.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Image.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

// Runs the whole host on the Gems scene and checks it in stages: the objects and components exist,
// 60 further steps each repack the buffers once while the diamond turns, and a screenshot passes
// pixel counts. Rendering is asked for after the stepping, so the repack count does not depend on
// a picture being taken. The log is read last, so that it covers the start, the steps and the
// screenshot.
TEST(GemsScene, StonesTurnByThemselvesUnderTheGemShaderWithBloom) {
    // Declared before the host, so the folder is destroyed after it.
    testing_support::TempFolder data("pellar-gems-data");
    host::RunOptions o = testing_support::TestRunOptions(data.Path());
    o.scene = "Gems";
    o.fps = 30.0f;
    o.screen = "180x390";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());

    engine::SceneManager& scenes = run.GetEngine().Scenes();
    engine::SceneObject* holder = scenes.FindObjectByPath("Gems");
    engine::SceneObject* diamond = scenes.FindObjectByPath("Gems/Diamond/Stone");
    engine::SceneObject* camera = scenes.FindObjectByPath("Eye/Main Camera");
    ASSERT_TRUE(holder && diamond && camera);
    auto* manager = holder->GetComponent<app::GemManager>();
    auto* bloom = camera->GetComponent<app::MaskBloom>();
    ASSERT_TRUE(manager && bloom);
    EXPECT_TRUE(bloom->GetMaterial()) << "the bloom shader was not found";

    // Comes before the baseline is read, so repacks made while starting are not counted among the
    // 60.
    run.Step();
    EXPECT_EQ(app::GemManager::GemObjects().size(), 7u);
    ASSERT_TRUE(manager->MeshObjectBuffer());
    EXPECT_EQ(manager->MeshObjectBuffer()->Count(), 7);
    const int rebuilds = manager->RebuildCount();
    const engine::Vector3 forward0 = diamond->GetTransform().Forward();

    // Two seconds: every frame a stone has turned, so every frame repacks once.
    for (int i = 0; i < 60; ++i) run.Step();
    EXPECT_EQ(manager->RebuildCount(), rebuilds + 60);
    // The clamp keeps a dot product rounded just past 1 from making acos return NaN. Two seconds
    // give 18 degrees, a dot of about 0.951.
    const float turned = std::acos(std::clamp(glm::dot(forward0, diamond->GetTransform().Forward()), -1.0f, 1.0f));
    EXPECT_NEAR(glm::degrees(turned), 9.0f * 2.0f, 0.5f) << "the diamond turns 9 degrees a second about its table";

    std::string error;
    ASSERT_TRUE(run.Renderer().EnsureRendering(run, error)) << error;
    const std::string shot = data.File("gems.png");
    ASSERT_TRUE(run.Renderer().Screenshot(run, shot, error)) << error;
    engine::Image image;
    ASSERT_TRUE(image.LoadPng(shot, error)) << error;
    std::set<int> colours;
    int bright = 0, red = 0, green = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const auto p = image.Pixel(x, y);
            // Five bits a channel make a 15-bit key, so near shades fall together: (255, 128, 0)
            // becomes 31, 16, 0, which packs to 32256.
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            bright += p.r + p.g + p.b > 540;
            red += p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b;
            // Green need not be twice blue, so a bluish green such as (60, 140, 100) counts, while
            // any grey fails against red.
            green += p.g > 100 && p.g > 2 * p.r && p.g > p.b;
        }
    }
    EXPECT_GT(colours.size(), 400u) << "a flat frame";
    EXPECT_GT(bright, 20) << "no sparkle";
    EXPECT_GT(red, 20) << "no ruby";
    EXPECT_GT(green, 20) << "no emerald";

    for (const engine::LogLine& line : run.Logs().Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
