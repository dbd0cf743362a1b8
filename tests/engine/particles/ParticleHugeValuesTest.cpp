// Numbers far past anything content means, set in code where no load bounds them: a noise field
// read a long way out, a rate over a step of a day, a texture sheet turned past the int range. Each
// conversion to a whole number saturates, so the sanitizer build finds nothing undefined and the
// frame ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

TEST(ParticleHugeValues, ConversionsSaturateInsteadOfOverflowing) {
    struct Case {
        const char* what;
        void (*set)(ParticleSystem&, SceneObject&);
        float step;
    } cases[] = {
        {"noise read at 1e35", [](ParticleSystem& p, SceneObject& o) {
             p.noise.enabled = true;
             p.noise.frequency = 1000.0f;
             p.main.simulationSpace = SimulationSpace::World;
             o.GetTransform().SetLocalPosition(Vector3(1e35f, -1e35f, 1e35f));
         }, 1.0f / 60.0f},
        {"a rate over a day's step", [](ParticleSystem& p, SceneObject&) {
             p.emission.rateOverTime = 100000.0f;
             p.main.maxParticles = 10;
         }, -86400.0f},  // negative: simulated in one step of a day
        {"a burst of 1e30", [](ParticleSystem& p, SceneObject&) {
             Burst b;
             b.count = 1e30f;
             p.emission.bursts = {b};
             p.main.maxParticles = 10;
         }, 1.0f / 60.0f},
    };
    for (const Case& c : cases) {
        testing_support::TestEngine t;
        SceneObject* o = SceneObject::Create("PS");
        auto* ps = o->AddComponent<ParticleSystem>();
        c.set(*ps, *o);
        if (c.step < 0) ps->Simulate(-c.step, false, true, false);
        else t.Frames(2, c.step);
        EXPECT_LE(ps->ParticleCount(), ps->main.maxParticles) << c.what;
    }
}

TEST(ParticleHugeValues, TheCheckedConversionTruncatesAndSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double in;
        int out;
        long long out64;
    } cases[] = {
        {2.7, 2, 2},
        {-2.7, -2, -2},
        {3e9, std::numeric_limits<int>::max(), 3000000000LL},
        {-3e9, std::numeric_limits<int>::min(), -3000000000LL},
        {1e300, std::numeric_limits<int>::max(), std::numeric_limits<long long>::max()},
        {-inf, std::numeric_limits<int>::min(), std::numeric_limits<long long>::min()},
        {std::nan(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::SaturatingInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::SaturatingInt64(c.in), c.out64) << c.in;
    }
}

}  // namespace
