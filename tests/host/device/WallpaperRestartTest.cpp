// The phone's restarts of a dying wallpaper engine by the time between its deaths: a death alone in
// 10 s is restarted, after a back-off that doubles for each death within a minute; the second death
// within 10 s is not, and the static frame shows. The back-off is waited on the host's clock, never
// in real time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/device/DeviceHost.h"
#include "tests/support/DeviceSettings.h"
#include "tests/support/StepClock.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(WallpaperRestart, ADeathAloneInTenSecondsIsRestartedAndTheSecondWithinThemIsNot) {
    testing_support::TempFolder data("pellar-restart");
    const std::string content = std::string(PELLAR_SOURCE_DIR) + "/content";
    // The device's steady clock at each death: 11 s, then 1 s apart, counting the back-offs waited.
    testing_support::StepClock clock({1000.0, 10.5, 0.0}, 0.0);
    host::DeviceHost::Settings s = testing_support::DeviceSettings(data.Path(), content, "90x195");
    s.clock = &clock;
    std::ostringstream out;
    testing::internal::CaptureStderr();
    host::DeviceHost device(s, out);
    const int status = device.RunText(
        "app android SelectWallpaper Gems\ndevice set\n"
        "device kill wallpaper\nexpect device wallpaper-running\n"
        "device kill wallpaper\nexpect device wallpaper-running\n"
        "device kill wallpaper\nexpect device wallpaper-stopped\nexpect device wallpaper-static preview\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(out.str(), "4 passed, 0 failed\n");
    EXPECT_EQ(clock.seen, (std::vector<double>{1000.0, 1011.0, 1012.0}));
    // Each back-off was waited on the clock (which moved by it), not slept through.
    EXPECT_EQ(clock.waits, (std::vector<double>{0.5, 1.0}));
    const size_t first = err.find("restarting it in 0.5 s"), second = err.find("restarting it in 1 s");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_NE(second, std::string::npos) << err;
    EXPECT_LT(first, second);
    EXPECT_NE(err.find("ended twice within 10 s"), std::string::npos) << err;
}

}  // namespace
