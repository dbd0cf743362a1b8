/*
 * Compares the math types, and the date, random and colour helpers, with results worked out by
 * hand. Most tests run a table of inputs beside their expected values, including inputs that must
 * be refused. Only the transform test starts an engine, because it needs scene objects; the others
 * call the functions directly. Rotations and positions go through ExpectVec, which allows for
 * rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quat.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Compares each component within 1e-5, because the sine and cosine of a right angle in floats
// leave tiny remainders where the hand result has 0. The text in what names the case in a failure.
void ExpectVec(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}
}  // namespace

TEST(Euler, RotationsMatchHandComputedResults) {
    // Left-handed, y up: +90 about y turns forward (+z) to the right (+x); +90 about x turns forward
    // down (-y); +90 about z turns right (+x) up (+y).
    ExpectVec(Quat::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0}, "yaw");
    ExpectVec(Quat::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0}, "pitch");
    ExpectVec(Quat::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0}, "roll");
    // Order z, then x, then y: (90, 90, 0) applied to +z: x first gives -y, y leaves it at -y.
    ExpectVec(Quat::Euler(90, 90, 0) * Vector3(0, 0, 1), {0, -1, 0}, "x then y");
    // (0, 90, 90) applied to +x: z first gives +y, then y leaves +y.
    ExpectVec(Quat::Euler(0, 90, 90) * Vector3(1, 0, 0), {0, 1, 0}, "z then y");
    // (90, 0, 90) applied to +x: z gives +y, x turns +y to +z.
    ExpectVec(Quat::Euler(90, 0, 90) * Vector3(1, 0, 0), {0, 0, 1}, "z then x");
}

TEST(Euler, AnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 300}, {80, 100, 10}};
    for (const auto& e : cases) {
        Quaternion q = Quat::Euler(e);
        Quaternion back = Quat::Euler(Quat::EulerAngles(q));
        // The rotations are compared, not the angles, since different angles can describe the same
        // turn. A quaternion and its negative are also the same rotation, with a dot product of
        // -1, hence the absolute value.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(Quat::EulerAngles(Quat::Euler(10, 20, 30)), {10, 20, 30}, "plain angles come back as given");
    ExpectVec(Quat::EulerAngles(Quat::Euler(-10, 0, 0)), {350, 0, 0}, "negative angles come back in [0, 360)");
}

TEST(Mathf, AngleHelpers) {
    // The difference takes the shorter way round and lies above -180 and up to 180. From 0 to 270
    // it is -90, from 350 to 10 it is 20, and a half turn is given as +180 even when the target is
    // -180.
    struct Case {
        float a, b, delta;
    } cases[] = {{0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}};
    for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
    // The way from 350 to 10 leads up through 360 and is 20 long, so a step of 5 gives 355. A step
    // of 50 is longer than that and stops at the target, given as 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // A position beyond 1 counts as 1 here and in Lerp below, so neither runs past its end value
    // of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
}

TEST(Transform, WorldAndLocalFollowTheHierarchy) {
    testing_support::TestEngine t;
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    parent->GetTransform().SetLocalPosition({0, 0, 10});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by 90 about y to (2, 0, 0) and
    // then moved by the parent's position to (2, 0, 10). Another order of these steps would give
    // another point.
    ExpectVec(child->GetTransform().Position(), {2, 0, 10}, "child in world");
    ExpectVec(child->GetTransform().InverseTransformPoint({2, 0, 10}), {0, 0, 0}, "inverse");
    ExpectVec(parent->GetTransform().InverseTransformPoint({2, 0, 10}), {0, 0, 1}, "parent inverse");
    // Cleared first, so that the flag read below can come only from the parent's move.
    child->GetTransform().SetHasChanged(false);
    parent->GetTransform().SetLocalPosition({0, 0, 11});
    EXPECT_TRUE(child->GetTransform().HasChanged()) << "a parent's change marks its children";
    // Reparenting keeps the world position by default.
    child->SetParent(nullptr);
    ExpectVec(child->GetTransform().Position(), {2, 0, 11}, "kept");
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    // Indexes are row, then column, so a translation stands in column 3. The 0 at (3, 0) would be
    // a 1 if the two were swapped.
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    EXPECT_EQ(m(3, 0), 0.0f);
}

TEST(Random, SeededSequencesRepeatAndRangesHoldTheirEnds) {
    Random::InitState(42);
    float a = Random::Value();
    int i1 = Random::Range(0, 3);
    // The same seed repeats the values only for the same calls in the same order, so Value comes
    // before Range again.
    Random::InitState(42);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 3), i1);
    bool sawTop = false;
    for (int k = 0; k < 2000; ++k) {
        // The integer form leaves out its upper end, so 5 to 8 gives 5, 6 or 7, while the float
        // form below may return both ends. sawTop makes sure that 7 is really reached, not just
        // permitted.
        int v = Random::Range(5, 8);
        EXPECT_GE(v, 5);
        EXPECT_LT(v, 8);
        sawTop |= v == 7;
        float f = Random::Range(5.0f, 7.0f);
        EXPECT_GE(f, 5.0f);
        EXPECT_LE(f, 7.0f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawTop);
    // An empty integer range returns its lower end.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(DateTime, CalendarAndDayOfWeek) {
    DateTime d = DateTime::FromParts(2026, 12, 21, 9, 30, 15);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(d.ToString(), "2026-12-21T09:30:15");
    EXPECT_EQ(d.AddDays(6).GetDayOfWeek(), DayOfWeek::Sunday);
    // 2024 is a leap year, so 29 February exists and the day after it is 1 March.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddDays(1).ToString(), "2024-03-01T00:00:00");
    // One second before 1970, where a count from 1970 is negative. Division that cuts toward zero
    // would put this moment on the wrong day.
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23, 59, 59).ToString(), "1969-12-31T23:59:59");
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31).GetDayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(DateTime::Parse("2026-12-21T09:30:15"), d);
    // In turn: a month past 12, a day February does not have, a date without a time, an hour past
    // 23 and text that is no date.
    for (const char* bad : {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-21", "2026-12-21T24:00:00", "x"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(Color, ParsesHexAndRejectsTheRest) {
    EXPECT_EQ(Color::Parse("#FF0000"), Color(1, 0, 0, 1));
    auto c = Color::Parse("#00FF0080");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->a, 128 / 255.0f, 1e-6f);
    for (const char* bad : {"#FF00", "#GG0000", "", "#", "red", "#FF0000FF00"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
    // 0.5 times 255 is 127.5, which is rounded up to 128, or 80 in hex. The alpha digits are
    // written even for a fully opaque colour.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
}

// Layouts and remote settings write the short forms and names too; content files keep to six or eight
// digits. Both read the digits with one reader.
TEST(Color, HtmlStringsTakeEveryHexFormAndTheNamesContentOnlyTheLongForms) {
    struct Case {
        const char* text;
        std::optional<Color> html;     // what ColorUtility::TryParseHtmlString gives
        std::optional<Color> content;  // what Color::Parse gives
    };
    // The colour of #FF8800. A short form doubles each digit, so F80 is read as FF, 88, 00, and
    // F808 adds an alpha of 88.
    const Color f80(1, 0x88 / 255.0f, 0, 1);
    // TryParseHtmlString needs the # before digits but takes names in either case, while Parse
    // also reads six digits without the # and refuses names and short forms.
    const Case cases[] = {
        {"#FF8800", f80, f80},
        {"#ff8800", f80, f80},
        {"FF8800", std::nullopt, f80},
        {"#F80", f80, std::nullopt},
        {"#f80", f80, std::nullopt},
        {"#F808", Color(f80.r, f80.g, f80.b, 0x88 / 255.0f), std::nullopt},
        {"#FF880088", Color(f80.r, f80.g, f80.b, 0x88 / 255.0f), Color(f80.r, f80.g, f80.b, 0x88 / 255.0f)},
        {"red", Color(1, 0, 0, 1), std::nullopt},
        {"GREY", Color(0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1), std::nullopt},
        {"#FF88", Color(1, 1, 0x88 / 255.0f, 0x88 / 255.0f), std::nullopt},  // four digits are #RGBA
        {"#F8", std::nullopt, std::nullopt},
        {"#FF88000", std::nullopt, std::nullopt},
        {"#FG8800", std::nullopt, std::nullopt},
        {"#", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"redd", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Magenta is the result of no case in the table, so a failed read that wrote to the colour
        // would be noticed.
        Color html = Color::Magenta();
        const bool read = engine::ColorUtility::TryParseHtmlString(c.text, html);
        EXPECT_EQ(read, c.html.has_value());
        EXPECT_EQ(html, c.html.value_or(Color::Magenta())) << "a text that is no colour leaves the colour as it was";
        EXPECT_EQ(Color::Parse(c.text), c.content);
    }
}
