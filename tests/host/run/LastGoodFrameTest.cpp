// The live wallpaper's last good frame: kept as the frame on the screen, only in the wallpaper run
// mode and only when something new was drawn; shown (or the catalog preview) when the set
// wallpaper's scene cannot load; and the phone's static frame when the engine keeps dying.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileUtil.h"
#include "engine/render/Image.h"
#include "engine/render/WallpaperColors.h"
#include "host/device/DeviceHost.h"
#include "host/run/HostRun.h"
#include "host/run/LastGoodFrame.h"
#include "host/run/WallpaperStill.h"
#include "tests/support/DeviceSettings.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestRunOptions.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/content";
const std::string SELECT_GEMS = "android SelectWallpaper Gems\nandroid AndroidWallpaperChanged\n";

using testing_support::ReadText;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

Image Load(const std::string& path) {
    Image image;
    std::string error;
    EXPECT_TRUE(image.LoadPng(path, error)) << error;
    return image;
}

// The mean of each channel: enough to tell one picture on the screen from another.
Image::Rgba Mean(const Image& image) {
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Image::Rgba p = image.Pixel(x, y);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
        }
    const double n = std::max(1, image.Width() * image.Height());
    return {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n), static_cast<std::uint8_t>(sum[2] / n), 255};
}

void ExpectNear(Image::Rgba a, Image::Rgba b, int tolerance) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
}

// A kept frame as the engine writes it: a PNG naming its scene.
void WriteFrame(const std::string& path, const Image& image, const std::string& scene) {
    std::string png, error;
    ASSERT_TRUE(image.EncodePng(png, error, {{host::WallpaperStill::SceneKey, scene}})) << error;
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, png, &error)) << error;
}

// Red over blue: which half is where shows the picture is drawn the right way up.
Image RedOverBlue(int w, int h) {
    Image image(w, h, {0, 0, 255, 255});
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, {255, 0, 0, 255});
    return image;
}

class LastGoodFrameTest : public ::testing::Test {
protected:
    LastGoodFrameTest() : data("pellar-last-frame"), content("pellar-last-frame-content") {}

    host::RunOptions Options(const std::string& contentDir = CONTENT) const {
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), contentDir);
        o.screen = "90x195";  // the shape of the catalog previews, small
        return o;
    }
    std::string Kept() const { return host::WallpaperStill::LastFramePath(data.Path()); }
    std::string Log() const { return ReadText(data.File("pellar.log")); }

    // The shipped content with the Gems scene file cut short: a wallpaper whose scene cannot load
    // but whose catalog preview is there. Copies, not links, for all the rest: a link leading out of
    // the content folder is refused.
    std::string ContentWithBrokenGems() {
        const fs::path root = content.Path();
        for (const auto& e : fs::directory_iterator(CONTENT))
            if (e.path().filename() != "scenes") fs::copy(e.path(), root / e.path().filename(), fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(fs::path(CONTENT) / "scenes")) {
            const fs::path to = root / fs::relative(e.path(), CONTENT);
            if (e.is_directory()) fs::create_directories(to);
            else if (e.path().filename() != "Gems.json") fs::copy_file(e.path(), to);
        }
        const std::string scene = ReadText(CONTENT + "/scenes/WallpaperThemes/Gems.json");
        std::ofstream(root / "scenes/WallpaperThemes/Gems.json") << scene.substr(0, scene.size() / 2);
        return root.string();
    }

    testing_support::TempFolder data;
    testing_support::TempFolder content;
};

TEST_F(LastGoodFrameTest, TheKeptFrameIsTheFrameOnTheScreenWrittenOnlyWhenANewOneWasDrawn) {
    {
        host::HostRun run(Options());
        ASSERT_TRUE(run.Start());
        bool passed = false;
        std::string out = testing_support::RunScenarioText(run,
                                                           SELECT_GEMS +
                                                               "android RunMode wallpaper\n"
                                                               "frames 29\n"
                                                               "expect last-frame none\n"
                                                               "frames 1\n"
                                                               "expect last-frame Gems\n"
                                                               "screenshot shot.png\n",
                                                           &passed);
        EXPECT_TRUE(passed) << out;
        const Image kept = Load(Kept()), shot = Load(data.File("shot.png"));
        EXPECT_TRUE(Image::Compare(kept, shot, 0).Passed()) << "the kept frame is not the frame on the screen";

        // Hidden: kept again; hidden again with nothing drawn in between: not.
        out = testing_support::RunScenarioText(run, "frames 5\nvisibility hidden\nvisibility shown\nvisibility hidden\n"
                                                    "visibility shown\n", &passed);
        EXPECT_TRUE(passed) << out;
        // On its slow cadence: a tick of a minute, so that few frames pass the time.
        run.SetFps(1.0f / 60.0f);
        run.StepSeconds(host::LastGoodFrame::KeepEverySeconds + 60.0);
        run.StepFrames(1);
        run.Finish();
    }
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Kept the last good frame of Gems (settled"), 1) << log;
    EXPECT_EQ(Count(log, "Kept the last good frame of Gems (hidden"), 1) << log;
    EXPECT_EQ(Count(log, "Kept the last good frame of Gems (on its cadence"), 1) << log;
    EXPECT_EQ(Count(log, "Kept the last good frame of Gems (stopped"), 1) << log;
    EXPECT_EQ(Count(log, "Kept the last good frame"), 4) << log;
}

TEST_F(LastGoodFrameTest, OnlyTheWallpaperKeepsAFrame) {
    for (const char* mode : {"preview", "application"}) {
        SCOPED_TRACE(mode);
        host::HostRun run(Options());
        ASSERT_TRUE(run.Start());
        bool passed = false;
        const std::string out = testing_support::RunScenarioText(
            run, SELECT_GEMS + "android RunMode " + mode + "\nframes 40\nvisibility hidden\nexpect last-frame none\n", &passed);
        EXPECT_TRUE(passed) << out;
        run.Finish();
        EXPECT_FALSE(fs::exists(Kept()));
    }
}

TEST_F(LastGoodFrameTest, AWallpaperWhoseSceneCannotLoadShowsItsKeptFrameOrElseItsPreview) {
    const std::string brokenContent = ContentWithBrokenGems();
    const Image preview = Load(CONTENT + "/catalog/previews/Gems.png");
    const Image mine = RedOverBlue(90, 195);
    struct Case {
        const char* kept;  // what wallpaper-last.png holds before the run
        const char* still;
        const char* logged;  // "" for nothing about the kept frame
    };
    const Case cases[] = {
        {"nothing", "preview", ""},
        {"a frame of Gems cut short", "preview", "wallpaper-last.png is damaged"},
        {"a frame of Neon", "preview", "wallpaper-last.png is of \"Neon\", not of the set wallpaper \"Gems\""},
        {"a frame of Gems", "last", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        fs::remove(Kept());
        fs::remove(data.File("pellar.log"));
        const std::string kept = c.kept;
        if (kept != "nothing") WriteFrame(Kept(), mine, kept.find("Neon") != std::string::npos ? "Neon" : "Gems");
        if (kept.find("cut short") != std::string::npos) fs::resize_file(Kept(), fs::file_size(Kept()) / 2);
        {
            host::HostRun run(Options(brokenContent));
            ASSERT_TRUE(run.Start());
            bool passed = false;
            const std::string out = testing_support::RunScenarioText(
                run, SELECT_GEMS + "android RunMode wallpaper\nframes 40\nexpect wallpaper-still " + c.still + "\nscreenshot shot.png\n",
                &passed);
            EXPECT_TRUE(passed) << out;
            run.Finish();
        }
        const Image shot = Load(data.File("shot.png"));
        if (std::string(c.still) == "last") {
            EXPECT_EQ(shot.Pixel(45, 10), (Image::Rgba{255, 0, 0, 255}));
            EXPECT_EQ(shot.Pixel(45, 185), (Image::Rgba{0, 0, 255, 255}));
        } else {
            ExpectNear(Mean(shot), Mean(preview), 8);
        }
        const std::string log = Log();
        EXPECT_NE(log.find(std::string("The live wallpaper \"Gems\" cannot load; showing its ") +
                           (std::string(c.still) == "last" ? "last good frame" : "catalog preview")),
                  std::string::npos)
            << log;
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        // The phone themes itself after what shows in the wallpaper's place.
        std::string told;
        for (const std::string& t : engine::WallpaperColors::FromImage(std::string(c.still) == "last" ? mine : preview)->Texts())
            told += (told.empty() ? "" : " ") + t;
        EXPECT_NE(log.find("Android call notifyColorsChanged (" + told + ") on the wallpaper service"), std::string::npos) << log;
        // What shows in place of the wallpaper is not a frame of it: nothing new is kept.
        if (kept == "nothing") {
            EXPECT_FALSE(fs::exists(Kept()));
        }
    }
}

TEST_F(LastGoodFrameTest, ThePhonePassesOverADamagedKeptFrameForThePreviewAndSaysSo) {
    WriteFrame(Kept(), RedOverBlue(90, 195), "Gems");
    fs::resize_file(Kept(), fs::file_size(Kept()) - 40);
    const host::DeviceHost::Settings s = testing_support::DeviceSettings(data.Path(), CONTENT, "90x195");
    std::ostringstream out;
    testing::internal::CaptureStderr();
    host::DeviceHost device(s, out);
    const int status = device.RunText("app android SelectWallpaper Gems\ndevice set\ndevice kill wallpaper\n"
                                      "device kill wallpaper\nexpect device wallpaper-static preview\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(out.str(), "1 passed, 0 failed\n");
    EXPECT_NE(err.find("device: the last good frame " + Kept() + " is damaged"), std::string::npos) << err;
    EXPECT_NE(err.find("the phone shows the static frame " + CONTENT + "/catalog/previews/Gems.png (its catalog preview)"),
              std::string::npos)
        << err;
}

}  // namespace
