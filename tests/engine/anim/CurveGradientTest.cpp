// Animation curves and gradients: values at, between and outside the keys, and their content forms.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;

namespace {

// Gives the scene files in this test a component to attach a curve and a gradient to. The content
// tests read both members back after a load to see what the JSON became.
class CurveHolder : public Component {
public:
    AnimationCurve curve;
    Gradient gradient;
};

// Binds the JSON keys "curve" and "gradient" to the members. The scenes below must spell the keys
// this way for a value to arrive.
PELLAR_COMPONENT(CurveHolder) {
    t.Field("curve", &CurveHolder::curve);
    t.Field("gradient", &CurveHolder::gradient);
}

TEST(AnimationCurve, ValuesAtBetweenAndOutsideTheKeys) {
    // One row per behaviour. The text in what is printed on failure, since the loop below gives
    // each row the same source line.
    struct Case {
        const char* what;
        AnimationCurve curve;
        float time;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Worked rows: the scaled ease has u = (3 - 2) / 4 = 0.25, so the value is 10 + 10 * 0.15625 =
    // 11.5625. In the tangents row both values are 0, so only slopes count: at u = 0.5 over a
    // length of 2 they give 0.125 * 2 * 2 + (-0.125) * 2 * (-2) = 1. An infinite slope holds the
    // left key's value, so 0.99 still reads 1.
    const Case cases[] = {
        {"no keys", AnimationCurve(), 3.0f, 0.0f},
        {"one key before", AnimationCurve({Keyframe(1, 7)}), 0.0f, 7.0f},
        {"one key after", AnimationCurve({Keyframe(1, 7)}), 5.0f, 7.0f},
        {"linear at first key", AnimationCurve::Linear(0, 2, 4, 6), 0.0f, 2.0f},
        {"linear between", AnimationCurve::Linear(0, 2, 4, 6), 1.0f, 3.0f},
        {"linear at last key", AnimationCurve::Linear(0, 2, 4, 6), 4.0f, 6.0f},
        {"linear before: first value", AnimationCurve::Linear(0, 2, 4, 6), -10.0f, 2.0f},
        {"linear after: last value", AnimationCurve::Linear(0, 2, 4, 6), 99.0f, 6.0f},
        // 3u^2 - 2u^3: the prepare screen's smooth progress.
        {"ease at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease at half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease scaled in time and value", AnimationCurve::EaseInOut(2, 10, 6, 20), 3.0f, 11.5625f},
        // Hermite with authored slopes: h10 and h11 terms carry the tangents times the segment length.
        {"tangents", AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(2, 0, -2, 0)}), 1.0f, 1.0f},
        {"infinite tangent steps", AnimationCurve({Keyframe(0, 1, 0, inf), Keyframe(1, 5)}), 0.99f, 1.0f},
        {"three keys, middle segment", AnimationCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)}), 1.5f, 0.5f},
        {"unsorted keys sort", AnimationCurve({Keyframe(2, 4), Keyframe(0, 0)}), 1.0f, 2.0f},
        {"NaN time reads the first key", AnimationCurve::Linear(0, 2, 4, 6), std::nanf(""), 2.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStayOrderedAndATimeHoldsOneKey) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    // AddKey returns the index the key ends up at. Time 0 sorts ahead of the key at 1, so this one
    // also gets 0 and the earlier key moves to index 1.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 20), 1);  // replaces the key at 1
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[1].value, 20.0f);
    EXPECT_EQ(curve.EndTime(), 1.0f);
    // The keys are now (0, 0) and (1, 20), so a straight line reads 5 at a quarter. Flat tangents
    // would give 20 * 0.15625 = 3.125, which is why the check samples off the midpoint.
    curve.SetLinearTangents();
    EXPECT_NEAR(curve.Evaluate(0.25f), 5.0f, 1e-5f);
    curve.RemoveKey(0);
    // One key is left at this point, so index 7 is out of range. The call must leave the curve as
    // it was.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 1);
    // The key left is the one at time 1. Time 0 lies before it and reads its value, as with any
    // single key.
    EXPECT_EQ(curve.Evaluate(0), 20.0f);
}

TEST(Gradient, BlendAndFixedModesWithSeparateAlpha) {
    // Colour runs over 0 to 1 while alpha drops from 1 to 0 by 0.5, so each track has to find its
    // own segment. At 0.25 the colour is a quarter of the way, (0.75, 0, 0.25), but the alpha is
    // halfway, 0.5.
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        float time;
        Color blend;
        Color fixed;
    };
    // Fixed mode takes the first key at or after the time, separately for each track: 0.25 reads
    // blue from the key at 1 and alpha 0 from the key at 0.5. Time 0 sits exactly on a key and
    // reads that key. Times past the last key read the last one in both modes.
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
        {0.0f, Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
        {0.25f, Color(0.75f, 0, 0.25f, 0.5f), Color(0, 0, 1, 0)},
        {0.5f, Color(0.5f, 0, 0.5f, 0), Color(0, 0, 1, 0)},
        {0.75f, Color(0.25f, 0, 0.75f, 0), Color(0, 0, 1, 0)},
        {2.0f, Color(0, 0, 1, 0), Color(0, 0, 1, 0)},
    };
    for (const Case& c : cases) {
        // The same gradient is switched back and forth, so each evaluation needs its mode set just
        // before it. This also shows that changing the mode leaves the keys intact.
        g.SetMode(GradientMode::Blend);
        Color b = g.Evaluate(c.time);
        g.SetMode(GradientMode::Fixed);
        Color f = g.Evaluate(c.time);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(b.ToVector4()[i], c.blend.ToVector4()[i], 1e-5f) << "blend at " << c.time << " channel " << i;
            EXPECT_NEAR(f.ToVector4()[i], c.fixed.ToVector4()[i], 1e-5f) << "fixed at " << c.time << " channel " << i;
        }
    }
    // A default gradient and one built with empty key lists both read white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.3f), Color::White());
}

class CurveContent : public testing_support::ContentFixture {
protected:
    // Returns null both for a missing object and for an object without the component, so a test
    // asserts on it before the first dereference.
    CurveHolder* Holder(const std::string& path) {
        SceneObject* o = Scenes().FindObjectByPath(path);
        return o ? o->GetComponent<CurveHolder>() : nullptr;
    }
};

TEST_F(CurveContent, CurvesAndGradientsLoadFromTheirContentForms) {
    // The first curve mixes three key forms in one array: a [time, value] pair, an object with
    // named parts, and four numbers. Its gradient has a single alpha key, so alpha is 0.5 at every
    // time.
    Write("scenes/Curves.json", R"({"objects": [
      {"name": "Keys", "components": [{"type": "CurveHolder", "fields": {
          "curve": [[0, 0], {"time": 1, "value": 2, "inTangent": 0}, [2, 0, 0, 0]],
          "gradient": {"mode": "Fixed", "colorKeys": [["#FF0000", 0.5], {"color": [0, 1, 0], "time": 1}], "alphaKeys": [[0.5, 0]]}}}]},
      {"name": "Linear", "components": [{"type": "CurveHolder", "fields": {"curve": {"linear": [0, 0, 2, 4]}}}]},
      {"name": "Ease", "components": [{"type": "CurveHolder", "fields": {"curve": {"easeInOut": [0, 0, 1, 1]}}}]},
      {"name": "LinearKeys", "components": [{"type": "CurveHolder", "fields": {"curve": {"keys": [[0, 0], [1, 1], [2, 0]], "tangents": "linear"}}}]}
    ]})");
    Build(R"(["scenes/Curves.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    // A load that succeeds can still log complaints about fields, so the log is checked for the
    // file name as well.
    EXPECT_EQ(engine.Log().Count("Curves.json"), 0) << Logs();
    ASSERT_NE(Holder("Keys"), nullptr);
    EXPECT_EQ(Holder("Keys")->curve.Length(), 3);
    EXPECT_NEAR(Holder("Keys")->curve.Evaluate(1.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Holder("Keys")->curve.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_EQ(Holder("Keys")->gradient.Mode(), GradientMode::Fixed);
    // In Fixed mode 0.7 is past the red key at 0.5 and takes the green one at 1, while 0.2 comes
    // before both and takes red.
    EXPECT_EQ(Holder("Keys")->gradient.Evaluate(0.7f), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(Holder("Keys")->gradient.Evaluate(0.2f), Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(Holder("Linear")->curve.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(Holder("Ease")->curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(Holder("LinearKeys")->curve.Evaluate(1.5f), 0.5f, 1e-6f);
    // This sample tells linear tangents from flat ones: a line gives 0.25 here, an ease 0.15625.
    // The sample at 1.5 is a midpoint and reads 0.5 either way.
    EXPECT_NEAR(Holder("LinearKeys")->curve.Evaluate(0.25f), 0.25f, 1e-6f);
}

TEST_F(CurveContent, BadCurvesAndGradientsNameFileAndPath) {
    // Each object spoils its curve and its gradient in a different way: a key without a value, an
    // unknown mode, too few numbers, a colour that is not hex, an unknown tangent word, text where
    // a number belongs, and finally the wrong kind of JSON value altogether.
    Write("scenes/Bad.json", R"({"objects": [
      {"name": "A", "components": [{"type": "CurveHolder", "fields": {"curve": [[0, 0], [1]], "gradient": {"mode": "Smooth"}}}]},
      {"name": "B", "components": [{"type": "CurveHolder", "fields": {"curve": {"linear": [0, 1]},
          "gradient": {"colorKeys": [["#GG0000", 0]]}}}]},
      {"name": "C", "components": [{"type": "CurveHolder", "fields": {"curve": {"keys": [], "tangents": "wavy"},
          "gradient": {"alphaKeys": [[1, "late"]]}}}]},
      {"name": "D", "components": [{"type": "CurveHolder", "fields": {"curve": 3, "gradient": [1]}}]}
    ]})");
    Build(R"(["scenes/Bad.json"])");
    // Bad fields are reported but do not fail the load, so the scene still opens.
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    for (const char* line : {
             "scenes/Bad.json: objects[0].components[0].fields.curve[1]: expected a key [time, value]",
             "scenes/Bad.json: objects[0].components[0].fields.gradient.mode: expected \"Blend\" or \"Fixed\"",
             "scenes/Bad.json: objects[1].components[0].fields.curve.linear: expected [t0, v0, t1, v1]",
             "scenes/Bad.json: objects[1].components[0].fields.gradient.colorKeys[0]: expected a colour",
             "scenes/Bad.json: objects[2].components[0].fields.curve.tangents: expected \"flat\", \"linear\" or \"smooth\"",
             "scenes/Bad.json: objects[2].components[0].fields.gradient.alphaKeys[0]: expected an alpha key",
             "scenes/Bad.json: objects[3].components[0].fields.curve: expected a curve",
             "scenes/Bad.json: objects[3].components[0].fields.gradient: expected a gradient",
         }) {
        EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
    }
    // A bad field keeps the component's default.
    ASSERT_NE(Holder("A"), nullptr);
    // The first key [0, 0] was good, yet the length is 0: one bad key drops the whole curve.
    EXPECT_EQ(Holder("A")->curve.Length(), 0);
    EXPECT_EQ(Holder("D")->gradient.Evaluate(0.5f), Color::White());
}

}  // namespace
