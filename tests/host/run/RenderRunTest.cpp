// Rendering of host runs: `pellar render` to frames, a still and an MP4; `pellar run --shots`; the
// `screenshot` scenario command; what a run says when it cannot render.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/QualitySettings.h"
#include "engine/video/VideoProbe.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioRunner.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Command.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

// The content folder that most command lines and in-process runs below are pointed at. Its path is
// built from a compile-time macro, so the tests do not depend on the folder they are started in. A
// test that needs a faulty material edits a copy, never these files.
const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/tests/host/render_content";
// The scene's clear colour (0.05, 0.05, 0.2) and the mirror camera's (yellow) on 8-bit channels.
const Image::Rgba BACKGROUND{13, 13, 51, 255};
const Image::Rgba MIRROR_BACKGROUND{255, 255, 0, 255};

using Result = testing_support::CommandResult;
using testing_support::ReadText;
using testing_support::RunPellar;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed load is
// therefore recorded, and the caller goes on with whatever the image holds.
Image LoadPng(const fs::path& p) {
    Image image;
    std::string error;
    EXPECT_TRUE(image.LoadPng(p.string(), error)) << error;
    return image;
}

// Looks at one level only and gives bare names. A folder that does not exist gives an empty set
// rather than an exception, and the sorted set makes a comparison independent of the order in
// which the file system lists entries.
std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    if (!fs::is_directory(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// gtest builds a new fixture object for each test, so every test and every parameter gets a
// temporary folder of its own. The tests that drive a HostRun in process make a further TempFolder
// for the run's data.
class RenderRunTest : public ::testing::Test {
protected:
    RenderRunTest() : dir("pellar-render-run") {}
    fs::path Dir() const { return dir.Path(); }
    testing_support::TempFolder dir;
};

struct SceneCase {
    const char* name;
    std::string scene;  // a build scene's name or a scene file
};

// gtest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// RenderRunTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class RenderCommand : public RenderRunTest, public ::testing::WithParamInterface<SceneCase> {};

// One command asks for all three kinds of output at once, so that the frames, the still and the
// video can be checked against the same render.
TEST_P(RenderCommand, WritesNumberedFramesAStillAndAPlayableMp4) {
    const fs::path frames = Dir() / "frames", still = Dir() / "out" / "still.png", video = Dir() / "out" / "clip.mp4";
    // Neither the frames folder nor "out" is created here: the command has to make the parent
    // folders of its outputs itself.
    const Result r = RunPellar("render '" + GetParam().scene + "' --content '" + CONTENT +
                                       "' --frames 6 --fps 12 --size 72x128 --out '" + frames.string() + "' --still '" +
                                       still.string() + "' --video '" + video.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Rendered 6 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(libx264)"), std::string::npos) << "the encoder used is named: " << r.out;

    // The render's log stays beside its frames, after its own data folder went away.
    EXPECT_NE(r.out.find("Log: " + (frames / "render.log").string()), std::string::npos) << r.out;
    EXPECT_NE(ReadText(frames / "render.log").find("Rendering headless at 72x128"), std::string::npos);
    const std::set<std::string> expected{"frame_00000.png", "frame_00001.png", "frame_00002.png", "frame_00003.png",
                                         "frame_00004.png", "frame_00005.png", "render.log"};
    // Frame numbers start at 0, so 6 frames end at frame_00005. Comparing the whole set also
    // catches a stray file, such as a still or a temporary file left among the frames.
    EXPECT_EQ(FilesIn(frames), expected);
    const Image last = LoadPng(frames / "frame_00005.png");
    ASSERT_EQ(last.Width(), 72);
    ASSERT_EQ(last.Height(), 128);
    // The middle of a 72x128 picture is (36, 64) and y grows downwards. The samples below are thus
    // (24, 78), left of and below the middle, and (14, 49), left of and above it; the corner shows
    // only the clear colour.
    EXPECT_TRUE(rendertest::NearColor(last.Pixel(1, 1), BACKGROUND, 2));
    // The quad below the middle shows the mirror camera's render texture, loaded from the content.
    EXPECT_TRUE(rendertest::NearColor(last.Pixel(36 - 12, 64 + 14), MIRROR_BACKGROUND, 2));
    // The red lit cube sits at the upper left, its face towards the camera half in light.
    const Image::Rgba cube = last.Pixel(14, 49);
    // The exact shade depends on the lighting, so the cube is checked by proportion: bright enough
    // not to be black, and red at more than three times green and blue.
    EXPECT_GT(cube.r, 40);
    EXPECT_GT(cube.r, 3 * cube.g);
    EXPECT_GT(cube.r, 3 * cube.b);

    const Image stillImage = LoadPng(still);
    // Tolerance 0 asks for identical pixels. With several frames rendered, the still has to come
    // from the end of the render and not from its first frame.
    EXPECT_TRUE(Image::Compare(stillImage, last, 0).Passed()) << "the still is the last frame";

    engine::VideoProbe::Info info;
    std::string error;
    ASSERT_TRUE(engine::VideoProbe::Probe(video.string(), info, error)) << error;
    EXPECT_NE(info.container.find("mp4"), std::string::npos) << info.container;
    EXPECT_EQ(info.codec, "h264");
    EXPECT_EQ(info.width, 72);
    EXPECT_EQ(info.height, 128);
    EXPECT_EQ(info.frameCount, 6);
    // 6 frames at 12 a second last 0.5 s. The margin of 0.09 s is a little over one frame (1/12 s,
    // about 0.083), which allows for containers that count the last frame's duration differently.
    EXPECT_NEAR(info.durationSeconds, 0.5, 0.09);
    EXPECT_NEAR(info.frameRate, 12.0, 0.01);
}

// Three ways of naming the same scene must give the same outputs. The generator uses the case's
// name because gtest takes only letters, digits and underscores in a test name, which the slashes
// and dots of a scene path would break.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderCommand,
                         ::testing::Values(SceneCase{"BuildSceneName", "Primitives"},
                                           SceneCase{"BuildScenePathAsScenesPrintsIt", "scenes/Primitives.json"},
                                           SceneCase{"SceneFile", CONTENT + "/scenes/Primitives.json"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Each case is a command line that must end with status 2 and a message on standard error, and
// must leave no output file behind.
TEST_F(RenderRunTest, RenderRefusesWhatItCannotDoWithAReadableMessage) {
    struct Case {
        const char* what;
        std::string args;
        std::string env;
        std::string message;
        // An empty string means there is nothing to look for. The cases that set it guard against
        // a second, wrong explanation being printed beside the real one.
        std::string misleading = "";  // a line that must not follow the message
    };
    // A valid output for the cases that are about something else. Without it they would be refused
    // for having nothing to write, which is a case of its own below.
    const std::string out = " --still '" + (Dir() / "s.png").string() + "'";
    const std::string primitives = "render Primitives --content '" + CONTENT + "'";
    // The two cases about file types bring their own output path with a wrong extension. The EGL
    // case points the vendor library lookup at a file that does not exist, so no EGL
    // implementation can be found and the refusal comes from starting the renderer, not from
    // reading the arguments.
    const Case cases[] = {
        {"no frames", primitives + " --frames 0" + out, "", "--frames must be 1 or more, got 0"},
        {"negative frames", primitives + " --frames -1" + out, "", "--frames must be 1 or more, got -1"},
        {"video of another container", primitives + " --video '" + (Dir() / "x.avi").string() + "'", "",
         "--video writes an MP4 file; name it FILE.mp4"},
        {"still of another format", primitives + " --still '" + (Dir() / "s.jpg").string() + "'", "",
         "--still writes a PNG file; name it FILE.png"},
        {"missing script", primitives + " --script missing.scn" + out, "",
         "The scenario script missing.scn cannot be read: no such file", "some output failed"},
        {"missing trace", primitives + " --sensor-trace missing.csv" + out, "", "Bad sensor trace missing.csv",
         "no frame was rendered"},
        {"unknown scene", "render NoSuchScene --content '" + CONTENT + "'" + out, "",
         "Unknown scene \"NoSuchScene\""},
        {"no output", "render Primitives --content '" + CONTENT + "'", "", "nothing to write"},
        {"bad size", "render Primitives --size 0x9 --content '" + CONTENT + "'" + out, "", "Bad screen size \"0x9\""},
        {"no EGL", "render Primitives --size 8x8 --content '" + CONTENT + "'" + out,
         "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json", "Rendering cannot start: egl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = RunPellar(c.args, testing_support::CommandSettings().Env(c.env));
        // Status 2 stands for a render that could not be done as asked; the next test expects 1
        // for one that ran but logged content errors.
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Searched for in both streams, since a misleading line would be as confusing on standard
        // output as on standard error.
        if (!c.misleading.empty()) {
            EXPECT_EQ((r.out + r.err).find(c.misleading), std::string::npos) << r.out << r.err;
        }
    }
    // Checked once after the loop: these are the paths the cases named, and a refusal must come
    // before any of them is created.
    EXPECT_FALSE(fs::exists(Dir() / "s.png"));
    EXPECT_FALSE(fs::exists(Dir() / "x.avi"));
    EXPECT_FALSE(fs::exists(Dir() / "s.jpg"));
}

// A render of a scene that logged errors is not the picture its author meant: it fails and says why.
TEST_F(RenderRunTest, RenderFailsOnContentErrorsAndSaysWhatItChoseForAnOddVideoSize) {
    // The material is overwritten below, so this works on a copy and leaves the shared content as
    // it is for the other tests.
    const fs::path content = Dir() / "content";
    fs::copy(CONTENT, content, fs::copy_options::recursive);
    // The temporary stream truncates the copied file and closes at the end of the statement, so
    // the new text is on disk before the command starts. "_Glossiness" is the only fault put in.
    std::ofstream(content / "materials" / "Red.json")
        << R"({"shader": "Lit", "properties": {"_Color": "#E61A1A", "_Glossiness": 0.4}})";
    const std::string video = " --video '" + (Dir() / "v.mp4").string() + "'";
    const Result broken = RunPellar("render Primitives --frames 2 --size 72x128 --content '" + content.string() + "'" + video);
    // The fault is reported twice: in full on standard error when it is logged, and in the closing
    // summary on standard output with the count of errors.
    EXPECT_EQ(broken.status, 1) << broken.out << broken.err;
    const std::string fault =
        "materials/Red.json: properties._Glossiness: the shader \"Lit\" has no property \"_Glossiness\"";
    EXPECT_NE(broken.err.find(fault), std::string::npos) << broken.err;
    EXPECT_NE(broken.out.find("1 error logged, the first: " + fault), std::string::npos) << broken.out;

    // Back to the intact content, so the odd size is the only thing out of the ordinary. It is a
    // notice and not a failure: the status stays 0, and each odd side loses one pixel, 71 to 70
    // and 127 to 126.
    const Result odd = RunPellar("render Primitives --frames 2 --size 71x127 --content '" + CONTENT + "'" + video);
    EXPECT_EQ(odd.status, 0) << odd.out << odd.err;
    EXPECT_NE(odd.err.find("71x127 has an odd side; the video is 70x126"), std::string::npos) << odd.err;
    engine::VideoProbe::Info info;
    std::string error;
    // Both runs name the same v.mp4. A width of 70 shows that this is the second run's video, as
    // the first was asked for at 72x128.
    ASSERT_TRUE(engine::VideoProbe::Probe((Dir() / "v.mp4").string(), info, error)) << error;
    EXPECT_EQ(info.width, 70);
    EXPECT_EQ(info.height, 126);
}

// With 5 frames and every second one kept, frames 0, 2 and 4 are written. The file carries the
// frame's own number and not a running count of shots, so the last is frame_00004 and not
// frame_00002.
TEST_F(RenderRunTest, RunWritesEveryNthFrameIntoTheShotsFolder) {
    const fs::path shots = Dir() / "shots";
    const Result r = RunPellar("run --data '" + (Dir() / "data").string() + "' --content '" + CONTENT +
                                       "' --scene Primitives --mode none --frames 5 --screen 36x64 --shots '" +
                                       shots.string() + "' --shot-every 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FilesIn(shots), (std::set<std::string>{"frame_00000.png", "frame_00002.png", "frame_00004.png"}));
    const Image shot = LoadPng(shots / "frame_00004.png");
    EXPECT_EQ(shot.Width(), 36);
    EXPECT_EQ(shot.Height(), 64);
    EXPECT_TRUE(rendertest::NearColor(shot.Pixel(0, 0), BACKGROUND, 2));
}

// SDL's offscreen video driver gives a window without a display: the same GLES code, a real swap chain.
TEST_F(RenderRunTest, AWindowRunShowsAndShootsTheSamePictureAsAHeadlessOne) {
    {
        // The inner block closes the script before the first run reads it.
        std::ofstream(Dir() / "shot.scn") << "frames 2\nscreenshot shot.png\n";
    }
    // Both runs differ only in the extra argument and the environment. Each has its own data
    // folder named after it, and the script's relative "shot.png" lands there, next to the "shots"
    // folder.
    auto runWith = [&](const std::string& name, const std::string& extra, const std::string& env) {
        return RunPellar("run --data '" + (Dir() / name).string() + "' --content '" + CONTENT +
                                 "' --scene Primitives --mode none --frames 4 --screen 40x72 --script '" +
                                 (Dir() / "shot.scn").string() + "' --shots '" + (Dir() / name / "shots").string() +
                                 "'" + extra,
                         testing_support::CommandSettings().Env(env));
    };
    const Result headless = runWith("headless", "", "");
    ASSERT_EQ(headless.status, 0) << headless.out << headless.err;
    const Result window = runWith("window", " --window", "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(window.status, 0) << window.out << window.err;
    // Without this check a run that quietly fell back to headless would pass, since the comparison
    // below would then set two headless runs side by side.
    EXPECT_NE(window.err.find("Rendering in a window at 40x72"), std::string::npos) << window.err;
    for (const char* file : {"shot.png", "shots/frame_00000.png", "shots/frame_00003.png"}) {
        SCOPED_TRACE(file);
        const Image a = LoadPng(Dir() / "headless" / file), b = LoadPng(Dir() / "window" / file);
        // A difference of 1 is let through here, unlike the exact comparisons elsewhere, because
        // the picture takes another path to the file when there is a window.
        EXPECT_TRUE(Image::Compare(b, a, 1).Passed());
        EXPECT_TRUE(rendertest::NearColor(b.Pixel(0, 0), BACKGROUND, 2));
    }
}

// Drives the run in process with no shots asked for, so the screenshot command itself has to bring
// about the rendering.
TEST_F(RenderRunTest, ScreenshotCommandRendersTheCurrentFrameOfARunThatDidNotRender) {
    testing_support::TempFolder data("pellar-render-shot");
    host::RunOptions o = testing_support::TestRunOptions(data.Path(), CONTENT);
    o.scene = "Primitives";
    o.screen = "45x80";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    std::ostringstream out;
    host::ScenarioRunner runner(run, "shot.scn", out);
    const bool passed = runner.RunText("frames 2\nscreenshot shots/a.png\nframes 1\nscreenshot " +
                                       (fs::path(data.Path()) / "b.png").string() + "\nscreenshot\n" +
                                       "screenshot /proc/no/such/folder/c.png\n");
    EXPECT_FALSE(passed);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("shot.scn:5: expected screenshot FILE"), std::string::npos) << printed;
    EXPECT_NE(printed.find("shot.scn:6: screenshot /proc/no/such/folder/c.png failed"), std::string::npos) << printed;
    for (const char* name : {"shots/a.png", "b.png"}) {
        SCOPED_TRACE(name);
        const Image shot = LoadPng(fs::path(data.Path()) / name);
        EXPECT_EQ(shot.Width(), 45);
        EXPECT_EQ(shot.Height(), 80);
        EXPECT_TRUE(rendertest::NearColor(shot.Pixel(2, 2), BACKGROUND, 2));
    }
    run.Finish();
}

// A step whose caption cannot be kept fails, even when the open went well and only the write-out
// found the disk full (steps.jsonl is a link to /dev/full here), and says where.
TEST_F(RenderRunTest, AStepOnAFullDiskFailsInsteadOfSayingItWasKept) {
    testing_support::TempFolder data("pellar-render-full");
    // On Linux /dev/full can be opened for writing, but writes to it fail with "no space left on
    // device". The link makes the run's own steps.jsonl behave that way without filling a disk.
    fs::create_symlink("/dev/full", fs::path(data.Path()) / "steps.jsonl");
    host::RunOptions o = testing_support::TestRunOptions(data.Path(), CONTENT);
    o.scene = "Primitives";
    o.screen = "45x80";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    std::ostringstream out;
    host::ScenarioRunner runner(run, "full.scn", out);
    // The step is the second line of the script, hence "full.scn:2" in the message.
    EXPECT_FALSE(runner.RunText("frames 1\nstep a.png The first step\n"));
    const std::string printed = out.str();
    EXPECT_NE(printed.find("full.scn:2: step: steps.jsonl in " + data.Path() + " cannot be written"), std::string::npos)
        << printed;
    // "step FILE: CAPTION" is the line a kept step prints. It must not appear when the caption did
    // not reach the file.
    EXPECT_EQ(printed.find("step a.png: The first step"), std::string::npos) << "no success is said: " << printed;
    run.Finish();
}

// A run on the null backend draws each frame it steps into the backend's record and refuses, saying
// why, everything that would need its pixels (a black picture would pass for a frame).
TEST_F(RenderRunTest, ANullRunDrawsEveryFrameAndRefusesWhatNeedsPixels) {
    testing_support::TempFolder data("pellar-render-null");
    host::RunOptions o = testing_support::TestRunOptions(data.Path(), CONTENT);
    o.scene = "Primitives";
    o.screen = "45x80";
    o.backend = "null";
    host::HostRun run(o);
    ASSERT_TRUE(run.Start());
    // The backend belongs to the run, so the test reads its record only up to run.Finish().
    engine::NullBackend* backend = engine::NullBackend::Current();
    ASSERT_NE(backend, nullptr) << "the run draws from its start";
    // Compared with exact float equality below, so the literals have to match the colour the
    // content gives the ball; a nearly equal green would count as no draw at all.
    const glm::vec4 ballGreen(0.1f, 0.8f, 0.2f, 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Clearing before each step keeps the draws of earlier frames out of the count, so 2 means
        // one draw per camera in this frame alone.
        backend->ClearRecord();
        run.StepFrames(1);
        const auto& draws = backend->Draws();
        EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [&](const auto& d) { return d.color == ballGreen; }), 2)
            << "the ball, by the screen's camera and by the mirror's";
        EXPECT_GE(backend->Totals().clears, 2) << "each camera clears";
        // Merely stepping frames must not ask for pixels back.
        EXPECT_EQ(backend->Totals().readBacks, 0);
    }
    std::ostringstream out;
    host::ScenarioRunner runner(run, "null.scn", out);
    // One line for each command that needs pixels. All three are tried although the first already
    // fails, which is why each can be looked up by its own line number.
    EXPECT_FALSE(runner.RunText("screenshot a.png\nstep b.png The ball\nrecord c.mp4 1\n"));
    const std::string printed = out.str();
    for (const char* line : {"null.scn:1: screenshot", "null.scn:2: step", "null.scn:3: record"}) {
        SCOPED_TRACE(line);
        // The reason is searched for from this line's own position onwards, so the same words
        // printed for an earlier command do not count.
        const std::size_t at = printed.find(line);
        ASSERT_NE(at, std::string::npos) << printed;
        EXPECT_NE(printed.find("failed: the null backend draws no pixels (run with --backend gles for images)", at),
                  std::string::npos)
            << printed;
    }
    for (const char* file : {"a.png", "b.png", "c.mp4"}) EXPECT_FALSE(fs::exists(fs::path(data.Path()) / file)) << file;
    // The refusals have to come before any attempt to read pixels, not after one. This must stay
    // ahead of run.Finish().
    EXPECT_EQ(backend->Totals().readBacks, 0);
    run.Finish();

    // From the command line: the choice is taken, and outputs that need pixels are refused up front.
    const std::string common = "run --data '" + (Dir() / "cli").string() + "' --content '" + CONTENT +
                               "' --scene Primitives --mode none --frames 3 --screen 36x64 --backend null";
    const Result drawn = RunPellar(common);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_NE(drawn.err.find("Rendering on the null backend at 36x64"), std::string::npos) << drawn.err;
    // The same command line that just succeeded, with shots added, so the refusal can only be
    // about them.
    const Result shots = RunPellar(common + " --shots '" + (Dir() / "shots").string() + "'");
    EXPECT_NE(shots.status, 0);
    EXPECT_NE(shots.err.find("The null backend draws no pixels, so the run cannot show or write shots"), std::string::npos)
        << shots.err;
    // Refused up front means that not even the folder for the shots is made.
    EXPECT_FALSE(fs::exists(Dir() / "shots"));
}

// Each case starts a run on a tiny content folder and reads the levels back from the process-wide
// QualitySettings, which outlives the runs.
TEST_F(RenderRunTest, QualityLevelsComeFromTheContentAndABadFileLeavesTheBuiltInOnes) {
    struct Case {
        const char* what;
        const char* file;  // quality.json, or nullptr for none
        std::vector<std::string> names;
        // An index into names: 2 is "High" among the built-in levels, and 0 is "Fast" in the file
        // that sets its own default.
        int current;
        const char* logged;
    };
    // The broken file stops in the middle of its list. It must leave the built-in levels and their
    // default whole and log one complaint; having no file at all is normal and logs nothing.
    const Case cases[] = {
        {"none", nullptr, {"Low", "Medium", "High"}, 2, ""},
        {"levels", R"({"levels": [{"name": "Fast", "renderScale": 0.5}, {"name": "Fine", "antiAliasing": 4}], "default": 0})",
         {"Fast", "Fine"}, 0, ""},
        {"broken", R"({"levels": [)", {"Low", "Medium", "High"}, 2, "Quality levels: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder content("pellar-quality-content"), data("pellar-quality-data");
        // The least content a run starts with here: a build list naming one scene, and that scene
        // without objects. Each temporary stream closes at the end of its statement, before Start
        // reads the files.
        std::ofstream(fs::path(content.Path()) / "build.json") << R"({"scenes": ["scenes/Empty.json"]})";
        fs::create_directories(fs::path(content.Path()) / "scenes");
        std::ofstream(fs::path(content.Path()) / "scenes" / "Empty.json") << R"({"objects": []})";
        if (c.file) std::ofstream(fs::path(content.Path()) / "quality.json") << c.file;
        // A previous run's levels must not leak into this one.
        engine::QualitySettings::Current().SetQualityLevel(0);
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        host::HostRun run(o);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(engine::QualitySettings::Current().Names(), c.names);
        // Level 0 was set just before the start, so finding 2 in the first and last cases shows
        // that starting the run put the level back to the default.
        EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), c.current);
        if (*c.logged) {
            EXPECT_EQ(run.Logs().Count(c.logged), 1);
        } else {
            EXPECT_EQ(run.Logs().Count("Quality levels"), 0);
        }
        run.Finish();
    }
}

// "Shader programs: L linked from their sources, C from the cache" of a run's log, as {L, C}.
std::pair<int, int> ProgramCounts(const std::string& log) {
    const std::string head = "Shader programs: ";
    // Searches from the end, so the last such line counts if a log holds several.
    const size_t at = log.rfind(head);
    // {-1, -1} cannot equal a real pair of counts, so a log without the line fails the checks that
    // use it instead of passing as zero programs.
    if (at == std::string::npos) return {-1, -1};
    int linked = -1, cached = -1;
    std::sscanf(log.c_str() + at + head.size(), "%d linked from their sources, %d from the cache", &linked, &cached);
    return {linked, cached};
}

// The header of a cache file: the driver it names and the sources' hash.
std::pair<std::string, std::uint64_t> CacheFileKey(const std::string& file) {
    // Reads a little-endian number by going from the highest byte down: the bytes 2C 01 00 00 give
    // 0x12C = 300. The cast to unsigned char matters where char is signed, as a byte of 0x80 or
    // more would otherwise be sign-extended and spoil the higher bits.
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(file[at + i]);
        return v;
    };
    // The driver's length is at byte 12, its name starts at 16, and the 8-byte hash follows
    // directly. With a name of 20 bytes the hash takes bytes 36 to 43. Nothing here checks the
    // file's size, so it must be given a whole entry.
    const std::uint32_t driverLength = u32(12);
    std::uint64_t hash = 0;
    for (size_t i = 8; i-- > 0;) hash = (hash << 8) | static_cast<unsigned char>(file[16 + driverLength + i]);
    return {file.substr(16, driverLength), hash};
}

// Five starts share one data folder: a cold one that fills the cache, a warm one, one with three
// damaged entries, one that shows they were mended, and one after a pretended driver change. Each
// depends on the cache the previous one left, so their order matters.
TEST_F(RenderRunTest, ASecondStartTakesItsProgramsFromTheCacheAndADamagedEntryIsMadeAgain) {
    // Mesa gives program binaries only while its own disk cache is on: one of this test's own.
    const std::string env = "MESA_SHADER_CACHE_DISABLE=false MESA_SHADER_CACHE_DIR='" + (Dir() / "mesa").string() + "'";
    const fs::path data = Dir() / "data", cacheDir = data / "shader-cache";
    int start = 0;
    // Every start writes its frame to a new shots folder, so an old picture cannot be taken for
    // the new one. The log comes from standard error.
    auto run = [&] {
        const fs::path shots = Dir() / ("shots" + std::to_string(++start));
        const Result r = RunPellar("run --mode none --scene Gems --frames 1 --screen 90x160 --data '" +
                                           data.string() + "' --shots '" + shots.string() + "'",
                                   testing_support::CommandSettings().Env(env));
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(r.err, LoadPng(shots / "frame_00000.png"));
    };

    const auto [coldLog, coldFrame] = run();
    // If the driver gave out no program binaries the cache would be off, and the rest of the test
    // would have nothing to examine.
    ASSERT_EQ(coldLog.find("Shader program cache off"), std::string::npos) << coldLog;
    // Programs of the same sources as one linked before come from the cache even on the first start.
    const auto [linked, sameSources] = ProgramCounts(coldLog);
    // More than 3, so that after three entries are damaged at least one is still good and the
    // mending start has to mix both sources.
    ASSERT_GT(linked, 3) << coldLog;
    // The total stays the same from start to start while the split moves: if the cold start gave
    // 10 linked and 2 cached, the warm one must give 0 and 12, and the mending one 3 and 9.
    const int programs = linked + sameSources;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(cacheDir)) files.push_back(e.path());
    // Directory order is unspecified; sorting fixes which entry gets which kind of damage.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 3u);
    EXPECT_EQ(files.size(), static_cast<size_t>(linked)) << "one file for each program linked";

    const auto [warmLog, warmFrame] = run();
    EXPECT_EQ(ProgramCounts(warmLog), std::make_pair(0, programs)) << warmLog;
    EXPECT_TRUE(Image::Compare(warmFrame, coldFrame, 0).Passed()) << "a program from the cache draws the same frame";

    // One file cut short, one with a changed byte, and one a whole entry whose program the driver
    // cannot take (as after a driver update that kept its version).
    const std::string cut = ReadText(files[0]), changed = ReadText(files[1]), refused = ReadText(files[2]);
    // Half the entry is gone, so the data is shorter than it should be; the "holds" message below
    // is the one for this file.
    std::ofstream(files[0], std::ios::binary) << cut.substr(0, cut.size() / 2);
    std::string flipped = changed;
    // Flips a single bit near the end, within the program's bytes, and leaves the size as it was.
    // Only the checksum can notice it.
    flipped[flipped.size() - 10] = static_cast<char>(flipped[flipped.size() - 10] ^ 0x01);
    std::ofstream(files[1], std::ios::binary) << flipped;
    // Taken from the intact text read above. The forged entry has to carry the same driver and
    // hash, or it would be turned down for its key and never reach the driver.
    const auto [driver, hash] = CacheFileKey(refused);
    engine::ProgramCache::Binary garbage;
    garbage.format = 1;
    garbage.bytes.assign(refused.size() / 2, 'x');
    // Encode wraps the meaningless bytes as a proper entry, so it passes the cache's own checks
    // and is refused only when the driver is asked to load it.
    std::ofstream(files[2], std::ios::binary) << engine::ProgramCache(cacheDir.string(), driver).Encode(hash, garbage);

    const auto [mendLog, mendFrame] = run();
    EXPECT_NE(mendLog.find(files[0].string() + ": holds"), std::string::npos) << mendLog;
    EXPECT_NE(mendLog.find(files[1].string() + ": its program does not match its checksum"), std::string::npos)
        << mendLog;
    EXPECT_NE(mendLog.find(files[2].string() + ": the driver does not take the stored program"), std::string::npos)
        << mendLog;
    // Exactly the three damaged programs are linked from source again; one bad entry must not cost
    // the others.
    EXPECT_EQ(ProgramCounts(mendLog), std::make_pair(3, programs - 3)) << mendLog;
    EXPECT_TRUE(Image::Compare(mendFrame, coldFrame, 0).Passed());

    const auto [againLog, againFrame] = run();
    EXPECT_EQ(ProgramCounts(againLog), std::make_pair(0, programs)) << "the three were written again:\n" << againLog;
    // Messages about single entries and removals share this prefix, so its absence means the
    // rewritten files raised no complaint.
    EXPECT_EQ(againLog.find("Shader program cache: "), std::string::npos) << againLog;
    EXPECT_TRUE(Image::Compare(againFrame, coldFrame, 0).Passed());

    // After a driver update: its predecessor's entry goes at the start, a file of someone else's stays.
    const fs::path earlier = cacheDir / "0123456789abcdef.program", notes = cacheDir / "notes.txt";
    std::ofstream(earlier, std::ios::binary)
        << engine::ProgramCache(cacheDir.string(), driver + " (before)").Encode(hash, garbage);
    std::ofstream(notes) << "not an entry";
    const auto [updatedLog, updatedFrame] = run();
    // One entry goes because it names another driver, and none for its age, so the current
    // driver's entries are left alone. The counts below confirm it: nothing is linked again.
    EXPECT_NE(updatedLog.find("Shader program cache: removed 1 entries of another driver, 0 least recently used"),
              std::string::npos)
        << updatedLog;
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_EQ(ProgramCounts(updatedLog), std::make_pair(0, programs)) << updatedLog;
}

}  // namespace

// The first frame a wallpaper scene draws after it loads is already the whole picture (window,
// walls, camera matrices), not a frame of half-started objects: a person sees it every time a
// wallpaper starts. It differs from the next frame only by what moved in one frame.
class FirstWallpaperFrame : public ::testing::TestWithParam<const char*> {
protected:
    FirstWallpaperFrame() : dir("pellar-first-frame") {}
    fs::path Dir() const { return dir.Path(); }
    testing_support::TempFolder dir;
};

// Gives a share from 0 to 1, counting only pixels that differ by more than 48, so slight shading
// changes are ignored. At 90x195 there are 17550 pixels: the 0.05 limit allows 877 changed ones,
// and 0.2 needs more than 3510.
double ShareOfChangedPixels(const Image& a, const Image& b) {
    const Image::Difference d = Image::Compare(a, b, 48);
    EXPECT_TRUE(d.sizeMatches);
    return static_cast<double>(d.pixelsOverTolerance) / (static_cast<double>(a.Width()) * a.Height());
}

TEST_P(FirstWallpaperFrame, IsDrawnWholeInAScreenshotAndInShots) {
    const std::string scene = GetParam();
    const fs::path data = Dir() / "data";
    {
        // The block closes the script before the command below reads it.
        std::ofstream script(Dir() / "first.scn");
        // The scene is selected before the preview begins, and the first screenshot comes after a
        // single frame. The closing "expect scene" makes the scenario fail if another scene is
        // showing, so two equal pictures of the wrong scene cannot pass.
        script << "send AndroidWallpaperManager SelectWallpaper " << scene << "\n"
               << "android RunMode preview\nframes 1\nscreenshot first.png\nframes 1\nscreenshot second.png\n"
               << "expect scene " << scene << "\n";
    }
    const Result r = RunPellar("scenario '" + (Dir() / "first.scn").string() + "' --data '" + data.string() +
                                       "' --mode none --screen 90x195");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_LT(ShareOfChangedPixels(LoadPng(data / "first.png"), LoadPng(data / "second.png")), 0.05);

    // A run that renders every frame: the run mode arrives after the first frame, and the frame after
    // it is already the wallpaper, whole.
    const Result shots = RunPellar("run --mode preview --data '" + data.string() + "' --shots '" +
                                           (Dir() / "shots").string() + "' --frames 3 --screen 90x195");
    // This run names no scene on its command line; it works on the same data folder as the
    // scenario above, which therefore has to run first.
    ASSERT_EQ(shots.status, 0) << shots.err;
    EXPECT_LT(ShareOfChangedPixels(LoadPng(Dir() / "shots/frame_00001.png"), LoadPng(Dir() / "shots/frame_00002.png")),
              0.05);
    // Guards the check above: a run that stayed in the start scene would show two nearly equal
    // frames there as well. A large change from frame 0 to frame 1 shows that the wallpaper really
    // took over.
    EXPECT_GT(ShareOfChangedPixels(LoadPng(Dir() / "shots/frame_00000.png"), LoadPng(Dir() / "shots/frame_00001.png")),
              0.2)
        << "the start scene and the wallpaper look alike";
}

INSTANTIATE_TEST_SUITE_P(Shipped, FirstWallpaperFrame, ::testing::Values("FloatingRoom", "Planets"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

// A render stopped by a signal (Ctrl+C, a SIGTERM) finishes its video with the frames it rendered,
// says so and ends as a shell reports a program the signal ended; a killed encoder leaves an MP4
// without its index, which no player opens.
TEST_F(RenderRunTest, ARenderStoppedByASignalLeavesAPlayableVideo) {
    // The shell script starts the binary in the background itself so that it has the process id to
    // signal. It polls the video's size, taking a missing file as 0, until 20000 bytes are written
    // or 1200 waits of 0.05 s (about a minute) have passed, then sends SIGTERM and prints the
    // status it waited for.
    const fs::path video = Dir() / "stopped.mp4", out = Dir() / "render.out", script = Dir() / "stop.sh";
    // Signalled once the encoder has written frames; the frame count is far past what it reaches.
    std::ofstream(script) << "'" << PELLAR_BINARY << "' render Primitives --content '" << CONTENT
                          << "' --quiet --frames 1000000 --size 72x128 --video '" << video.string() << "' > '"
                          << out.string() << "' 2>&1 &\npid=$!\ni=0\n"
                          << "while [ \"$(stat -c %s '" << video.string() << "' 2>/dev/null || echo 0)\" -lt 20000 ] && "
                          << "[ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                          << "kill -TERM $pid\nwait $pid\necho \"status $?\"\n";
    // The render's own output goes to a file, so r.out holds what the shell printed. The status is
    // read from that text because the script ends with echo, whose own success would hide it.
    const Result r = testing_support::RunCommand("/bin/sh", "'" + script.string() + "'");
    const std::string printed = ReadText(out);
    // A shell reports a program ended by a signal as 128 plus the signal's number: 128 + 15 = 143
    // for SIGTERM.
    EXPECT_NE(r.out.find("status 143"), std::string::npos) << r.out << printed;
    EXPECT_NE(printed.find("interrupted by signal 15"), std::string::npos) << printed;
    engine::VideoProbe::Info info;
    std::string error;
    ASSERT_TRUE(engine::VideoProbe::Probe(video.string(), info, error)) << error << "\n" << printed;
    EXPECT_EQ(info.width, 72);
    // How many frames were finished depends on the machine's speed, so only an empty video is
    // ruled out.
    EXPECT_GT(info.frameCount, 0) << printed;
}
