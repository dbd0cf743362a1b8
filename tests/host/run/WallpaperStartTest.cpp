// Which scene each run mode's engine starts in: the live wallpaper's engine goes straight to the set
// wallpaper's scene, with the bridge alone of the start scene, so its first frame is the wallpaper;
// every other run, and a wallpaper engine with nothing usable set, starts in the start scene.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/run/HostRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

// Three scenes, each holding an object that tells it apart. The run is declared after the folders,
// and members are destroyed in reverse order, so it ends before the TempFolder objects do.
class WallpaperStart : public ::testing::Test {
protected:
    WallpaperStart() : content("pellar-wallpaper-start-content"), data("pellar-wallpaper-start-data") {
        Write(content.File("build.json"), R"({"scenes": ["scenes/Start.json", "scenes/Red.json", "scenes/Blue.json"]})");
        // The catalog's screens stand beside the bridge in the start scene.
        Write(content.File("scenes/Start.json"), R"({"objects": [
            {"name": "AndroidWallpaperManager", "components": [{"type": "AndroidWallpaperManager"}]},
            {"name": "Catalog"}]})");
        Write(content.File("scenes/Red.json"), R"({"objects": [{"name": "Red"}]})");
        Write(content.File("scenes/Blue.json"), R"({"objects": [{"name": "Blue"}]})");
    }
    // Binary mode keeps the bytes as given, which matters for the encoded wallpaper files that
    // also pass through here: text mode may translate line ends on some platforms.
    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Encodes the name with the app's own format, so the run reads a file laid out as the app
    // would write it.
    void Store(const char* file, const std::optional<std::string>& name) {
        Write(data.File(file), app::WallpaperFileFormat::Encode(app::WallpaperFilePrefs{name}));
    }
    // Call run.reset() first if a run is still alive: make_unique builds the new HostRun before
    // the assignment destroys the old one. The returned reference is good until run is reset or
    // replaced. EXPECT is used because ASSERT cannot return from a function that has a result.
    host::HostRun& Started(const std::string& mode, const std::string& scene = "") {
        host::RunOptions options = testing_support::TestRunOptions(data.Path(), content.Path());
        options.mode = mode;
        options.scene = scene;
        options.screen = "90x195";
        run = std::make_unique<host::HostRun>(options);
        EXPECT_TRUE(run->Start());
        return *run;
    }
    static std::string Active() { return engine::SceneManager::Current()->GetActiveScene()->Name(); }
    static bool Exists(const char* name) { return engine::SceneManager::Current()->FindObject(name) != nullptr; }

    testing_support::TempFolder content, data;
    std::unique_ptr<host::HostRun> run;
};

TEST_F(WallpaperStart, EachRunStartsInItsScene) {
    struct Case {
        const char* what;
        const char* mode;
        std::optional<std::string> live;  // nothing: no live file
        std::string scene;                // --scene
        const char* firstFrame;           // the active scene in the first frame
        const char* secondFrame;          // once "RunMode" was handled
        int fileNotFound;
    };
    // The preview file holds Blue in each case, so the last two rows tell the modes apart: the
    // preview moves from Start to Blue in its second frame, while the app stays in Start.
    // "Nowhere" is readable but not in the build list, so it falls back to Start without a
    // missing-file message.
    const Case cases[] = {
        {"the wallpaper set", "wallpaper", "Red", "", "Red", "Red", 0},
        {"no wallpaper set yet", "wallpaper", std::nullopt, "", "Start", "Start", 1},
        {"a set name that is no scene", "wallpaper", "Nowhere", "", "Start", "Start", 0},
        {"the start scene's own name", "wallpaper", "Start", "", "Start", "Start", 0},
        {"the preview", "preview", "Red", "", "Start", "Blue", 0},
        {"the app", "application", "Red", "", "Start", "Start", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old run must be gone before its data folder is deleted and before Started builds the
        // next one.
        run.reset();
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        // With no name, no file is written at all, which is what makes the second row log "File
        // not found" once.
        if (c.live) Store(app::StorageHelper::WALLPAPER_FILE_LIVE, c.live);
        Store(app::StorageHelper::WALLPAPER_FILE_PREVIEW, std::string("Blue"));
        host::HostRun& r = Started(c.mode, c.scene);
        EXPECT_EQ(Active(), c.firstFrame);
        // Compares two truth values, so it also fails when the catalog is missing from the start
        // scene, not only when it turns up elsewhere.
        EXPECT_EQ(Exists("Catalog"), Active() == "Start") << "the catalog is built only in the start scene";
        EXPECT_TRUE(Exists("AndroidWallpaperManager"));
        r.Step();
        EXPECT_EQ(Active(), c.secondFrame);
        EXPECT_TRUE(Exists("AndroidWallpaperManager")) << "the bridge outlives the scene it came with";
        EXPECT_EQ(r.Logs().Count("File not found"), c.fileNotFound) << "read quietly before the bridge reads it";
        // Start ran the first frame and the one Step the second, which is why the scene is checked
        // once before Step and once after it.
        EXPECT_EQ(r.FramesStepped(), 2);
    }
}

TEST_F(WallpaperStart, TheBridgeAloneTakesTheAndroidSidesMessages) {
    Store(app::StorageHelper::WALLPAPER_FILE_LIVE, std::string("Red"));
    host::HostRun& r = Started("wallpaper");
    ASSERT_EQ(Active(), "Red");
    EXPECT_FALSE(Exists("Catalog"));
    // A wallpaper set anew: the Android side sends "RunMode" again, which re-reads the stored name.
    Store(app::StorageHelper::WALLPAPER_FILE_LIVE, std::string("Blue"));
    // The scene change is looked for only after another Step, since the message by itself is not
    // expected to have switched the scene yet.
    EXPECT_TRUE(r.SendToBridge("RunMode", "wallpaper"));
    r.Step();
    EXPECT_EQ(Active(), "Blue");
    EXPECT_TRUE(r.SendToBridge("WallpaperOffsets", "0.75"));
    EXPECT_EQ(r.Logs().Count("WallpaperOffsets: expected"), 0);
    // SendToBridge returns true even for this refused value: it tells that the message was
    // delivered, not that it was accepted. The refusal shows only in the log, and the 0.75 in it
    // proves that the earlier offset was kept.
    EXPECT_TRUE(r.SendToBridge("WallpaperOffsets", "2"));
    EXPECT_EQ(r.Logs().Count("WallpaperOffsets: expected a page offset from 0 to 1, got \"2\"; the offset stays 0.75"),
              1);
}

// Here the file exists but cannot be decoded, so the run falls back to the start scene.
TEST_F(WallpaperStart, ADamagedLiveFileIsSaidOnceByTheBridge) {
    Write(data.File(app::StorageHelper::WALLPAPER_FILE_LIVE), "\x01\x02 not a wallpaper file");
    host::HostRun& r = Started("wallpaper");
    EXPECT_EQ(Active(), "Start");
    r.Step();
    EXPECT_EQ(Active(), "Start");
    // Counted after two frames, because the file is read both when the scene is chosen and again
    // by the bridge. A message from each reader would make the count 2.
    EXPECT_EQ(r.Logs().Count(app::StorageHelper::WALLPAPER_FILE_LIVE), 1);
}

}  // namespace
