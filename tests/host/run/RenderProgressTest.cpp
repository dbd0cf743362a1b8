// What a long render prints while it goes: an updating line on a terminal, a line every few seconds
// elsewhere, the frame, the rate and the time left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "host/run/RenderProgress.h"

namespace {

using host::RenderProgress;
using std::chrono::milliseconds;

// Feeds every frame of a render at 20 frames per (made-up) second and returns what was printed.
std::string Printed(long total, bool terminal) {
    std::FILE* out = std::tmpfile();
    const RenderProgress::Clock::time_point start{};
    {
        RenderProgress progress(out, total, terminal, start);
        for (long done = 1; done <= total; ++done) progress.Frame(done, start + milliseconds(50 * done));
        progress.Finish();
    }
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(RenderProgress, ALineEveryFewSecondsWhenNotOnATerminal) {
    // Every 5 s; the end itself is the summary's to say.
    const std::string text = Printed(300, false);
    EXPECT_EQ(text, "frame 100 of 300, 20.0 fps, 10 s left\nframe 200 of 300, 20.0 fps, 5 s left\n");
}

TEST(RenderProgress, OneUpdatingLineOnATerminalEndingAtTheLastFrame) {
    const std::string text = Printed(100, true);
    EXPECT_EQ(text.rfind("\rframe 5 of 100, 20.0 fps, 5 s left\033[K\rframe 10 of 100,", 0), 0u) << text;
    EXPECT_NE(text.find("\rframe 100 of 100, 20.0 fps, 0 s left\033[K\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line, updated in place: " << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 20) << "four times a second: " << text;
}

}  // namespace
