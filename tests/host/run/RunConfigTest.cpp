// A run's options are read and checked once, into the typed configuration the run uses.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/run/RunConfig.h"
#include "host/run/RunOptions.h"

// Options not set here keep their defaults, and the parse must accept them too. HasGyroscope and
// HasAccelerometer are checked beside the sensor set because both answers follow from the single
// word "accel".
TEST(RunConfig, ReadsTheOptionsIntoTypedSettings) {
    host::RunOptions o;
    o.dataDir = "/tmp/d";
    o.mode = "preview";
    o.platform = "editor";
    o.screen = "720x1280";
    o.sensors = "accel";
    o.clock = "2026-12-21T09:00:00";
    o.render.shotEvery = 3;
    // Accepted because no window, shots, video or still is asked for. A shot interval alone names
    // no output, so shotEvery = 3 does not clash with the null backend.
    o.backend = "null";
    std::string error;
    std::optional<host::RunConfig> c = host::RunConfig::Parse(o, error);
    // An assertion rather than an expectation, since each check below dereferences c; on failure
    // it prints the reason Parse gave.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->mode, host::RunModeOption::Preview);
    EXPECT_EQ(c->platform, engine::RuntimePlatform::Editor);
    EXPECT_EQ(c->screenWidth, 720);
    EXPECT_EQ(c->screenHeight, 1280);
    EXPECT_EQ(c->sensors, host::SensorSet::Accelerometer);
    EXPECT_FALSE(c->HasGyroscope());
    EXPECT_TRUE(c->HasAccelerometer());
    ASSERT_TRUE(c->clock);
    EXPECT_EQ(c->clock->ToString(), "2026-12-21T09:00:00");
    EXPECT_EQ(c->render.shotEvery, 3);
    EXPECT_TRUE(c->UsesNullBackend());
    EXPECT_STREQ(host::RunConfig::ModeName(c->mode), "preview");
}

// Each case starts from options that parse except for what its change does, so the message can be
// traced to that change.
TEST(RunConfig, NamesTheBadOptionAndWhatWasExpected) {
    struct Case {
        void (*change)(host::RunOptions&);
        // The beginning of the wanted message; several cases leave out the tail that a
        // neighbouring case already spells out.
        const char* error;
    };
    // The size limit counts pixels, not sides: 8192x8192 is 67108864 pixels, four times the
    // 16777216 allowed. "0x9" has the right form but a zero width, and "1080x" has no height.
    const Case cases[] = {
        {[](host::RunOptions& o) { o.dataDir.clear(); }, "No data folder: give --data DIR"},
        {[](host::RunOptions& o) { o.mode = "sideways"; },
         "Unknown run mode \"sideways\": expected application, wallpaper, preview or none"},
        {[](host::RunOptions& o) { o.platform = "phone"; }, "Unknown platform \"phone\": expected android, editor or desktop"},
        {[](host::RunOptions& o) { o.screen = "0x9"; }, "Bad screen size \"0x9\": expected WxH, for example 1080x2340"},
        {[](host::RunOptions& o) { o.screen = "1080x"; }, "Bad screen size \"1080x\""},
        {[](host::RunOptions& o) { o.screen = "16384x16384"; },
         "Bad screen size \"16384x16384\": at most 16777216 pixels (4096x4096), the most a picture of ours may have"},
        {[](host::RunOptions& o) { o.screen = "8192x8192"; }, "Bad screen size \"8192x8192\": at most 16777216 pixels"},
        {[](host::RunOptions& o) { o.sensors = "compass"; }, "Unknown sensors \"compass\": expected gyro, accel or none"},
        {[](host::RunOptions& o) { o.fps = 0; }, "Bad frame rate 0: expected a number from 0.1 to 1000"},
        {[](host::RunOptions& o) { o.frames = -5; }, "Bad frame count -5: expected 0 or more"},
        {[](host::RunOptions& o) { o.clock = "noon"; }, "Bad clock \"noon\": expected YYYY-MM-DDTHH:MM:SS"},
        {[](host::RunOptions& o) { o.render.shotEvery = 0; }, "Bad shot interval 0: expected 1 or more"},
        {[](host::RunOptions& o) { o.backend = "vulkan"; }, "Unknown backend \"vulkan\": expected gles or null"},
        // The null backend keeps no pixels: every output that shows or writes them is refused.
        {[](host::RunOptions& o) { o.backend = "null"; o.render.window = true; },
         "The null backend draws no pixels, so the run cannot show or write a window: use --backend gles"},
        {[](host::RunOptions& o) { o.backend = "null"; o.render.shotsDir = "shots"; },
         "The null backend draws no pixels, so the run cannot show or write shots"},
        {[](host::RunOptions& o) { o.backend = "null"; o.render.videoFile = "a.mp4"; },
         "The null backend draws no pixels, so the run cannot show or write a video"},
        {[](host::RunOptions& o) { o.backend = "null"; o.render.stillFile = "a.png"; },
         "The null backend draws no pixels, so the run cannot show or write a still"},
    };
    for (const Case& c : cases) {
        // The two expectations below are shared by all cases, so the trace tells which case
        // failed.
        SCOPED_TRACE(c.error);
        host::RunOptions o;
        o.dataDir = "/tmp/d";
        c.change(o);
        std::string error;
        EXPECT_FALSE(host::RunConfig::Parse(o, error));
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // when the message begins with the text and npos otherwise.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
