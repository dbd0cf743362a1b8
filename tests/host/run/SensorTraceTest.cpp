/*
 * Checks how a sensor trace is read from CSV text, which inputs are refused with which message,
 * and what values come out between the rows. The tests on text go through Parse, by way of
 * ParseOrFail when the text should be accepted, and then ask At for values at chosen times. The
 * refusals are a table of parameters run through one test body. The last tests use Load on real
 * paths, so they need the source tree's trace files to be present.
 */
#include "host/run/SensorTrace.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector.h"

using host::SensorTrace;
using engine::Vector3;

namespace {

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    // The tolerance applies to each component separately and includes its limit. A NaN component
    // compares false, so it counts as a failure.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), Vector3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// Reports a refused text with its error but still returns an empty trace, because gtest's fatal
// assertions cannot be used in a function that returns a value. Callers that index the samples
// must check the count first.
SensorTrace ParseOrFail(const std::string& text) {
    std::string error;
    std::optional<SensorTrace> trace = SensorTrace::Parse(text, error);
    EXPECT_TRUE(trace) << error;
    return trace ? *trace : SensorTrace();
}

TEST(SensorTrace, NotesBlankLinesSpacesAndWindowsLineEndsAreRead) {
    // One text mixes the variations: notes before the header and between rows, a blank line, CRLF
    // ends, spaces around values, an exponent, and a last row with no line end.
    const SensorTrace trace = ParseOrFail(
        "# made by hand\r\n\r\n t, gx, gy, gz, ax, ay, az\r\n0,1,2,3,0,-1,0\r\n# a note between rows\n 0.5 , 1e-1,0,0,0,-1,0");
    ASSERT_EQ(trace.Samples().size(), 2u);
    EXPECT_DOUBLE_EQ(trace.Samples()[1].t, 0.5);
    EXPECT_TRUE(Near(trace.Samples()[0].gyro, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(trace.Samples()[1].gyro, Vector3(0.1f, 0, 0)));
    EXPECT_DOUBLE_EQ(trace.Duration(), 0.5);
}

// The rows are unevenly spaced and start at 1, so a lookup by row number would fail. At t = 3,
// halfway between the rows at 2 and 4, gyro y is (-2 + 2) / 2 = 0 and gyro z is (0 + 4) / 2 = 2.
TEST(SensorTrace, SampledByLinearInterpolationAndHeldAtTheEnds) {
    const SensorTrace trace = ParseOrFail(
        "t,gx,gy,gz,ax,ay,az\n"
        "1,0,0,0,0,-1,0\n"
        "2,1,-2,0,0.5,-1,0\n"
        "4,1,2,4,0,0,-1\n");
    struct Case {
        double t;
        Vector3 gyro, acceleration;
    };
    // The order matters: all cases ask the same trace, and the last one steps back from 9 to 1.5.
    const Case cases[] = {
        {0.0, {0, 0, 0}, {0, -1, 0}},        // before the first row: the first row
        {1.0, {0, 0, 0}, {0, -1, 0}},
        {1.25, {0.25f, -0.5f, 0}, {0.125f, -1, 0}},
        {2.0, {1, -2, 0}, {0.5f, -1, 0}},
        {3.0, {1, 0, 2}, {0.25f, -0.5f, -0.5f}},
        {4.0, {1, 2, 4}, {0, 0, -1}},
        {9.0, {1, 2, 4}, {0, 0, -1}},        // after the last row: the last row
        {1.5, {0.5f, -1, 0}, {0.25f, -1, 0}},  // time going back is found again
    };
    for (const Case& c : cases) {
        const SensorTrace::Sample s = trace.At(c.t);
        EXPECT_TRUE(Near(s.gyro, c.gyro)) << "t = " << c.t;
        EXPECT_TRUE(Near(s.acceleration, c.acceleration)) << "t = " << c.t;
    }
}

// The times run from 0 to 29/60, about 0.483, so they cross each uneven gap between rows and go on
// past the last row at 0.3.
TEST(SensorTrace, FrameByFrameSamplingMatchesFreshLookups) {
    const SensorTrace trace = ParseOrFail("t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,0,0\n0.1,1,0,0,0,0,0\n0.25,-1,0,0,0,0,0\n0.3,0,0,0,0,0,1\n");
    for (int frame = 0; frame < 30; ++frame) {
        const double t = frame / 60.0;
        SensorTrace fresh = trace;  // a copy asks from its own start
        EXPECT_TRUE(Near(trace.At(t).gyro, fresh.At(t).gyro)) << "frame " << frame;
    }
}

struct BadCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const char* text;
    const char* wantError;
};

class SensorTraceBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SensorTraceBadTest, RefusedWithTheLineAndWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(SensorTrace::Parse(GetParam().text, error));
    // The wanted text may stand anywhere in the message, so a case can give just the part that
    // matters to it.
    EXPECT_NE(error.find(GetParam().wantError), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    SensorTrace, SensorTraceBadTest,
    ::testing::Values(
        BadCase{"Empty", "", "no header \"t,gx,gy,gz,ax,ay,az\""},
        BadCase{"OnlyNotes", "# nothing\n\n", "no header"},
        BadCase{"WrongHeader", "t,gx,gy,gz\n0,0,0,0\n", "line 1: expected the header"},
        BadCase{"RowsWithoutHeader", "0,0,0,0,0,0,0\n", "line 1: expected the header"},
        BadCase{"NoRows", "t,gx,gy,gz,ax,ay,az\n", "no samples"},
        BadCase{"TooFew", "t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,0\n", "line 2: 6 values, expected 7"},
        BadCase{"TooMany", "t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,0,0,0\n", "line 2: more than 7 values"},
        BadCase{"NotANumber", "t,gx,gy,gz,ax,ay,az\n0,0,fast,0,0,0,0\n", "line 2: value 3 (\"fast\") is not a finite number"},
        BadCase{"PastTheFloatRange", "t,gx,gy,gz,ax,ay,az\n0,0,1e39,0,0,0,0\n",
                "line 2: value 3 (\"1e39\") is not a finite number within ±3.4e38"},
        BadCase{"Trailing", "t,gx,gy,gz,ax,ay,az\n0,0,1.5x,0,0,0,0\n", "value 3 (\"1.5x\")"},
        BadCase{"EmptyValue", "t,gx,gy,gz,ax,ay,az\n0,0,,0,0,0,0\n", "value 3"},
        BadCase{"Infinite", "t,gx,gy,gz,ax,ay,az\n0,0,0,inf,0,0,0\n", "value 4 (\"inf\")"},
        BadCase{"NaN", "t,gx,gy,gz,ax,ay,az\n0,nan,0,0,0,0,0\n", "value 2 (\"nan\")"},
        BadCase{"TimeStandsStill", "t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,0,0\n# x\n0,0,0,0,0,0,0\n", "line 4: time 0 does not come after 0"},
        BadCase{"TimeGoesBack", "t,gx,gy,gz,ax,ay,az\n1,0,0,0,0,0,0\n0.5,0,0,0,0,0,0\n", "line 3: time 0.5 does not come after 1"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SensorTrace, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(SensorTrace::Load("/nonexistent/trace.csv", error));
    EXPECT_EQ(error, "/nonexistent/trace.csv: cannot be opened: No such file or directory");
}

// The shipped traces: readable, made by our script (they say so), and the put-down ends still.
TEST(SensorTrace, ShippedTracesAreUsable) {
    for (const char* name : {"hand_tilts.csv", "hand_sweep.csv", "hand_putdown.csv"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(PELLAR_SOURCE_DIR) + "/content/traces/" + name;
        std::string error;
        std::optional<SensorTrace> trace = SensorTrace::Load(path, error);
        ASSERT_TRUE(trace) << error;
        // The minimum length also keeps the loops over time from passing without checking
        // anything: here at least 20 times are sampled.
        EXPECT_GE(trace->Duration(), 10.0);
        // Held upright-ish: gravity is about 1 g throughout.
        for (double t = 0; t < trace->Duration(); t += 0.5)
            EXPECT_NEAR(glm::length(trace->At(t).acceleration), 1.0f, 0.1f) << "t = " << t;
    }
    std::string error;
    const std::optional<SensorTrace> putDown =
        SensorTrace::Load(std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_putdown.csv", error);
    ASSERT_TRUE(putDown) << error;
    // Shows that the hand does turn earlier in the trace, so the zero rates below are not just
    // those of a trace with no motion at all.
    EXPECT_GT(glm::length(putDown->At(3.0).gyro), 0.05f);
    // From 8 s on, both the rotation and the direction of gravity must have settled, with gravity
    // wholly along negative z.
    for (double t = 8.0; t < putDown->Duration(); t += 0.25) {
        EXPECT_TRUE(Near(putDown->At(t).gyro, Vector3(0.0f))) << "t = " << t;
        EXPECT_TRUE(Near(putDown->At(t).acceleration, Vector3(0, 0, -1), 1e-4f)) << "t = " << t;
    }
}

}  // namespace
