// The colours a running wallpaper tells the phone: those of its frame once its scene has settled,
// told again when the scene changes and not when nothing did, and those of the static frame when
// the phone falls back to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/device/DeviceHost.h"
#include "tests/support/DeviceSettings.h"
#include "tests/support/StepClock.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ReadText.h"

namespace {

namespace fs = std::filesystem;

const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/content";

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The shipped content (copied: a link leading out of the content folder is refused) with two more wallpapers in its build list: an unlit
// panel of one colour over most of a dark grey screen.
class WallpaperColorsReport : public ::testing::Test {
protected:
    WallpaperColorsReport() : data("pellar-colors"), content("pellar-colors-content") {
        const fs::path root = content.Path();
        for (const auto& e : fs::directory_iterator(CONTENT))
            if (e.path().filename() != "build.json") fs::copy(e.path(), root / e.path().filename(), fs::copy_options::recursive);
        fs::create_directories(root / "colortest");
        WriteScene("Red", "0.9, 0.1, 0.1");
        WriteScene("Blue", "0.1, 0.2, 0.9");
        std::string text = testing_support::ReadText(CONTENT + "/build.json");
        text.replace(text.find("\"scenes/Start.json\""), std::string("\"scenes/Start.json\"").size(),
                     "\"scenes/Start.json\", \"colortest/Red.json\", \"colortest/Blue.json\"");
        std::ofstream(root / "build.json") << text;
    }

    void WriteScene(const std::string& name, const std::string& rgb) {
        const fs::path dir = fs::path(content.Path()) / "colortest";
        std::ofstream(dir / (name + "Panel.json")) << R"({"shader": "Unlit/Color", "properties": {"_Color": {"color": [)" << rgb
                                                    << ", 1]}}}";
        std::ofstream(dir / (name + ".json"))
            << R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -6]},
   "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.1, 0.1, 0.1, 1],
                                                  "fieldOfView": 60}}]},
  {"name": "Panel", "transform": {"scale": [2.4, 4.6, 1]},
   "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Quad.json"}},
                  {"type": "MeshRenderer", "fields": {"materials": ["colortest/)"
            << name << R"(Panel.json"]}}]}
]})";
    }

    int Run(const std::string& script, std::string& out, std::string& err) {
        // Large enough that the blend along the panel's edges (one pixel of it) is a sliver of the frame.
        host::DeviceHost::Settings s = testing_support::DeviceSettings(data.Path(), content.Path(), "270x585");
        testing_support::StepClock clock({1001.0}, 1.0);  // deaths a second apart, with the back-off
        s.clock = &clock;
        std::ostringstream printed;
        testing::internal::CaptureStderr();
        int status = 0;
        {
            host::DeviceHost device(s, printed);
            status = device.RunText(script);
        }
        err = testing::internal::GetCapturedStderr();
        out = printed.str();
        return status;
    }

    testing_support::TempFolder data;
    testing_support::TempFolder content;
};

TEST_F(WallpaperColorsReport, TheWallpaperTellsThePhoneTheColoursOfItsSceneWhenItStartsAndChanges) {
    std::string out, err;
    const int status = Run(
        "app android SelectWallpaper Red\n"
        "device set\n"
        "wallpaper frames 29\n"
        "expect device colors none\n"
        "wallpaper frames 1\n"
        "expect device colors E61A1A 1A1A1A\n"
        // Hidden, the frame is kept again, but its colours are the same: not told again.
        "device screen off\n"
        "device screen on\n"
        "app android SelectWallpaper Blue\n"
        "device set\n"
        "wallpaper frames 40\n"
        "expect device colors 1A33E6 \"#1A1A1A\"\n"
        "expect device colors blue\n"
        // Killed twice, the phone shows the kept frame of Blue and themes itself after it.
        "wallpaper expect last-frame Blue\n"
        "device kill wallpaper\n"
        "device kill wallpaper\n"
        "expect device wallpaper-static last\n"
        "expect device colors 1a33e6 1a1a1a\n"
        "device clear\n"
        "expect device colors none\n",
        out, err);
    EXPECT_EQ(status, 1) << out << err;
    // The one failure is the line that asks for blue alone: the panel's blue and the grey are told.
    EXPECT_NE(out.find("expected the wallpaper's colours #0000FF, got #1A33E6 #1A1A1A"), std::string::npos) << out;
    EXPECT_NE(out.find("7 passed, 1 failed"), std::string::npos) << out << err;
    EXPECT_EQ(Count(err, "the wallpaper's colours are now"), 2) << err;
}

TEST_F(WallpaperColorsReport, AMalformedExpectationIsNamed) {
    std::string out, err;
    EXPECT_EQ(Run("expect device colors\nexpect device colors 12345G\nexpect device colors red red red red\n", out, err), 1);
    EXPECT_EQ(Count(out, "expected expect device colors none, or expect device colors COLOR"), 3) << out;
    EXPECT_NE(out.find("got \"12345G\""), std::string::npos) << out;
}

}  // namespace
