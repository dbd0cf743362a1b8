// Every shipped wallpaper keeps its subject in frame and its backdrop behind every edge, however the
// phone is tilted: under the shipped hand trace and under a trace that drives the motion to its
// extremes (every corner of the tilt range, held). Rendered small to stay cheap; the limits are
// fractions of the window, so the size does not change what is framed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/runtime/ProjectionPlaneCamera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

struct Subject {
    const char* path;
    float radius;  // 0: the bounds of the object's renderers; else a ball of this radius (particles)
};

struct FramingCase {
    const char* scene;
    std::vector<Subject> subjects;
};

void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.scene; }

constexpr int WIDTH = 270, HEIGHT = 585;
constexpr float FPS = 30.0f;

// Rates far beyond a hand's, held a second per direction: every target angle reaches its clamp, the
// corners of the range included.
std::string WriteExtremesTrace(const std::string& folder) {
    const std::string path = folder + "/extremes.csv";
    std::ofstream out(path);
    out << "t,gx,gy,gz,ax,ay,az\n";
    const std::array<std::array<float, 2>, 9> holds{{{6, 0}, {6, 6}, {0, 6}, {-6, 6}, {-6, 0}, {-6, -6}, {0, -6}, {6, -6}, {6, 6}}};
    // A short burst at the start of each hold, then stillness: the angles stay at their clamp until the
    // next burst (within the idle time).
    for (int step = 0; step < 100 * static_cast<int>(holds.size()); ++step) {
        const auto& h = holds[static_cast<size_t>(step / 100)];
        const bool burst = step % 100 < 40;
        out << fmt::format("{:.2f},{},{},0,0,-0.57,-0.82\n", step / 100.0, burst ? h[0] : 0.0f, burst ? h[1] : 0.0f);
    }
    return path;
}

engine::Bounds SubjectBounds(engine::SceneObject& object, float radius) {
    if (radius > 0.0f) return engine::Bounds(object.GetTransform().Position(), engine::Vector3(2.0f * radius));
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren<engine::Renderer>(renderers);
    engine::Bounds all;
    bool any = false;
    for (engine::Renderer* r : renderers) {
        const engine::Bounds b = r->WorldBounds();
        if (!any) all = b;
        all.Encapsulate(b.Min());
        all.Encapsulate(b.Max());
        any = true;
    }
    return all;
}

// The share of the bounds' projected rectangle that lies on screen (1 when all of it does).
float OnScreenShare(const engine::Bounds& bounds, const engine::Camera& camera) {
    const engine::Matrix4x4 clip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const engine::Vector4 p = clip * engine::Vector4(bounds.Center() + bounds.Extents() * sign, 1.0f);
        if (p.w <= 0.0f) return 0.0f;
        x0 = std::min(x0, p.x / p.w);
        x1 = std::max(x1, p.x / p.w);
        y0 = std::min(y0, p.y / p.w);
        y1 = std::max(y1, p.y / p.w);
    }
    const float area = (x1 - x0) * (y1 - y0);
    const float inside = std::max(0.0f, std::min(x1, 1.0f) - std::max(x0, -1.0f)) *
                         std::max(0.0f, std::min(y1, 1.0f) - std::max(y0, -1.0f));
    return area > 0.0f ? inside / area : 0.0f;
}

// The largest share of one screen edge's pixels that show the clear colour.
float ClearAtEdges(const engine::Image& image, const engine::Color& clear) {
    const auto isClear = [&](int x, int y) {
        const uint8_t* p = image.Data() + (static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(x)) * 4;
        const float want[3] = {clear.r, clear.g, clear.b};
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(p[c]) - static_cast<int>(std::lround(want[c] * 255.0f))) > 1) return false;
        return true;
    };
    const int w = image.Width(), h = image.Height();
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int y = 0; y < h; ++y) {
        left += isClear(0, y);
        right += isClear(w - 1, y);
    }
    for (int x = 0; x < w; ++x) {
        top += isClear(x, 0);
        bottom += isClear(x, h - 1);
    }
    const auto share = [](int count, int of) { return static_cast<float>(count) / static_cast<float>(of); };
    return std::max({share(left, h), share(right, h), share(top, w), share(bottom, w)});
}

class WallpaperFraming : public ::testing::TestWithParam<FramingCase> {
protected:
    WallpaperFraming() : data("pellar-framing-data") {}

    void Check(const std::string& trace, const char* traceName, int frames) {
        const FramingCase& c = GetParam();
        host::RunOptions o = testing_support::TestRunOptions(data.Path());
        o.scene = c.scene;
        o.fps = FPS;
        o.screen = fmt::format("{}x{}", WIDTH, HEIGHT);
        o.sensorTrace = trace;
        host::HostRun run(o);
        ASSERT_TRUE(run.Start());
        engine::SceneManager& scenes = run.GetEngine().Scenes();
        engine::SceneObject* eye = scenes.FindObjectByPath("Eye/Main Camera");
        ASSERT_TRUE(eye);
        engine::Camera* camera = eye->GetComponent<engine::Camera>();
        ASSERT_TRUE(camera);
        const bool clearShows = camera->ClearFlags() == engine::CameraClearFlags::SolidColor;

        engine::Image frame;
        std::string error;
        float worstShare = 1.0f, worstClear = 0.0f;
        std::string worstSubject;
        int worstShareFrame = -1, worstClearFrame = -1;
        for (int i = 0; i < frames; ++i) {
            run.Step();
            if (i % 3 != 0) continue;
            ASSERT_TRUE(run.Renderer().ReadCurrentFrame(run, frame, error)) << error;
            for (const Subject& s : c.subjects) {
                engine::SceneObject* object = scenes.FindObjectByPath(s.path);
                ASSERT_TRUE(object) << s.path;
                const float share = OnScreenShare(SubjectBounds(*object, s.radius), *camera);
                if (share < worstShare) {
                    worstShare = share;
                    worstSubject = s.path;
                    worstShareFrame = i;
                }
            }
            if (clearShows) {
                const float clear = ClearAtEdges(frame, camera->BackgroundColor());
                if (clear > worstClear) {
                    worstClear = clear;
                    worstClearFrame = i;
                }
            }
        }
        EXPECT_GE(worstShare, 0.9f) << traceName << ": " << worstSubject << " is partly off screen in frame " << worstShareFrame
                                  << " (" << worstShare << " of it on screen)";
        // A dark backdrop may match the clear colour in a few pixels; a strip past its end fills an edge.
        EXPECT_LE(worstClear, 0.05f) << traceName << ": the clear colour shows at an edge in frame " << worstClearFrame
                                  << " (" << worstClear << " of the edge)";
    }

    testing_support::TempFolder data;
};

TEST_P(WallpaperFraming, StaysFramedUnderTheShippedHandTrace) {
    Check(std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv", "hand_tilts", 240);
}

TEST_P(WallpaperFraming, StaysFramedAtTheExtremesOfTilt) {
    Check(WriteExtremesTrace(data.Path()), "extremes", 270);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, WallpaperFraming,
    ::testing::Values(
        FramingCase{"Planets", {{"Planets/Rust Planet", 0}, {"Planets/Ocean Planet", 0}}},
        FramingCase{"Galaxy", {{"Galaxy", 2.5f}}},
        FramingCase{"Gems", {{"Gems/Diamond", 0}, {"Gems/Ruby", 0}, {"Gems/Sapphire", 0}}},
        FramingCase{"Aquarium", {{"Kelp", 0}}},
        FramingCase{"Knives", {{"Case", 0}}},
        FramingCase{"BrickWall", {}},
        FramingCase{"Neon", {{"Open Sign", 0}, {"Chest", 0}}},
        FramingCase{"FloatingRoom", {{"Floating", 0}}},
        FramingCase{"Fireflies", {{"Toys", 0}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.scene); });

}  // namespace
