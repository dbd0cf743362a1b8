// What a content author saves reaches the running scene: materials, textures and scene files read
// again, and a file that does not load leaves what is on screen as it was. Driven directly, headless.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "host/run/HostRun.h"
#include "host/run/HotReload.h"
#include "host/run/RunRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestRunOptions.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

// A file saved again must read as changed even on a file system with coarse times.
void Save(const fs::path& file, const std::string& text) {
    const auto before = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::min();
    std::ofstream(file) << text;
    if (fs::last_write_time(file) == before) fs::last_write_time(file, before + std::chrono::seconds(1));
}

class HotReloadTest : public ::testing::Test {
protected:
    HotReloadTest() : data("pellar-hot-data"), work("pellar-hot-content") {
        fs::copy(std::string(PELLAR_SOURCE_DIR) + "/tests/host/render_content", content(), fs::copy_options::recursive);
        fs::create_directories(content() / "textures");
        std::string error;
        EXPECT_TRUE(Image(4, 4, Image::Rgba{255, 0, 0, 255}).WritePng((content() / "textures/Spot.png").string(), error));
    }
    fs::path content() const { return fs::path(work.Path()) / "content"; }

    // The cube's colour in a frame rendered now (the red lit cube at the upper left).
    Image::Rgba Cube(host::HostRun& run) {
        const std::string shot = data.File("shot.png");
        std::string error;
        EXPECT_TRUE(run.Renderer().Screenshot(run, shot, error)) << error;
        Image image;
        EXPECT_TRUE(image.LoadPng(shot, error)) << error;
        return image.Pixel(14, 49);
    }

    testing_support::TempFolder data, work;
};

TEST_F(HotReloadTest, SavedFilesReachTheRunningSceneAndBrokenOnesLeaveItAsItWas) {
    host::RunOptions o = testing_support::TestRunOptions(data.Path(), content().string());
    o.scene = "Primitives";
    o.screen = "72x128";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    host::HotReload reload(content().string());
    EXPECT_TRUE(reload.Changed().empty()) << "what was there at the start is no change";
    const Image::Rgba red = Cube(run);
    ASSERT_GT(red.r, 3 * red.b);

    // A material in use: the one shared material changes, and the next frame shows it.
    Save(content() / "materials/Red.json", R"({"shader": "Lit", "properties": {"_Color": {"color": [0.1, 0.1, 0.9, 1]}}})");
    EXPECT_EQ(reload.Changed(), std::vector<std::string>{"materials/Red.json"});
    EXPECT_EQ(reload.Reload({"materials/Red.json"}), 1);
    run.Step();
    const Image::Rgba blue = Cube(run);
    EXPECT_GT(blue.b, 3 * blue.r) << "the cube is blue now";

    // A material with a fault, or no JSON at all: logged, and the cube stays blue.
    for (const char* broken : {R"({"shader": "Lit", "properties": {"_Color": "#12"}})", R"({"shader": )"}) {
        SCOPED_TRACE(broken);
        Save(content() / "materials/Red.json", broken);
        EXPECT_EQ(reload.Reload(reload.Changed()), 0);
        run.Step();
        EXPECT_TRUE(rendertest::NearColor(Cube(run), blue, 1));
    }
    EXPECT_EQ(run.Logs().Count("Hot reload: materials/Red.json has faults; the material in use stays as it was"), 2);

    // A texture in use is read again into the same texture; one that does not decode leaves it.
    auto spot = std::const_pointer_cast<engine::Texture2D>(engine::AssetDatabase::Instance().Load<engine::Texture2D>("textures/Spot.png"));
    ASSERT_NE(spot, nullptr);
    std::string error;
    ASSERT_TRUE(Image(8, 2, Image::Rgba{0, 255, 0, 255}).WritePng((content() / "textures/Spot.png").string(), error));
    EXPECT_EQ(reload.Reload({"textures/Spot.png"}), 1);
    EXPECT_EQ(spot->Width(), 8);
    EXPECT_EQ(spot->Pixels().Pixel(0, 0).g, 255);
    Save(content() / "textures/Spot.png", "not a png");
    EXPECT_EQ(reload.Reload({"textures/Spot.png"}), 0);
    EXPECT_EQ(spot->Width(), 8);

    // The scene file: loaded again at the next frame's start; one that does not read leaves the scene.
    const fs::path scene = content() / "scenes/Primitives.json";
    const std::string text = testing_support::ReadText(scene);
    Save(scene, text.substr(0, text.rfind(']')) + R"(, {"name": "Added"}]})");
    EXPECT_EQ(reload.Reload({"scenes/Primitives.json"}), 1);
    run.Step();
    EXPECT_NE(run.GetEngine().Scenes().FindObject("Added"), nullptr);
    Save(scene, "{\"objects\": [");
    EXPECT_EQ(reload.Reload({"scenes/Primitives.json"}), 0);
    run.Step();
    EXPECT_NE(run.GetEngine().Scenes().FindObject("Added"), nullptr) << "the running scene stays";
    EXPECT_EQ(run.Logs().Count("Hot reload: scenes/Primitives.json does not load; the running scene stays"), 1);

    // A file nothing uses is left to load fresh when first named.
    Save(content() / "materials/Unused.json", R"({"shader": "Lit"})");
    EXPECT_EQ(reload.Reload({"materials/Unused.json"}), 0);

    // Polling: between frames, no more often than its interval.
    Save(content() / "materials/Red.json", R"({"shader": "Lit", "properties": {"_Color": {"color": [0.9, 0.1, 0.1, 1]}}})");
    const auto now = host::HotReload::Clock::now();
    reload.Poll(now);  // within the interval of the last look (made at construction) or after it
    reload.Poll(now + std::chrono::seconds(2));
    run.Step();
    const Image::Rgba back = Cube(run);
    EXPECT_GT(back.r, 3 * back.b) << "red again, from the poll";
    run.Finish();
}

}  // namespace
