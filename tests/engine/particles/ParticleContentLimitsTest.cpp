// Particle systems from content with counts past what a frame can do: each number is bounded where
// it is loaded with one line naming it and its limit, and Birth sub-emitters that start each other
// are refused before the first frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;

namespace {

// Gives both tests a scene built through the content pipeline instead of a system set up in code,
// because the limits under test act while fields are loaded. The inherited fixture supplies the
// file writing, the build, the scene manager and the logs; engine inside the tests is its member,
// not the namespace.
class ParticleContentLimits : public testing_support::ContentFixture {
protected:
    // Takes the JSON text of the fields object and splices it into a scene with one object, P,
    // holding one ParticleSystem. That fixed shape is why the expected log path begins with
    // objects[0].components[0].fields. Returns null when P is not in the loaded scene or carries
    // no ParticleSystem.
    ParticleSystem* LoadSystem(const std::string& fields) {
        Write("scenes/S.json", R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem", "fields": )" + fields + "}]}]}");
        Build(R"(["scenes/S.json"])");
        Scenes().LoadSceneNow(0);
        SceneObject* o = Scenes().FindObjectByPath("P");
        return o ? o->GetComponent<ParticleSystem>() : nullptr;
    }
};

// Runs a table of single bad values through a real load and checks three things for a row: the
// value the component ended up with, the exact log line, and that frames still finish. Values
// below the lower limit are covered too, such as duration 0, which becomes 0.01, and burst time
// -1e9, which becomes 0.
TEST_F(ParticleContentLimits, CountsPastTheirLimitAreBoundedWithOneLineEach) {
    // One row: JSON to load, the path and message expected in the log, and a captureless lambda
    // that reads the bounded value back. Integer fields are cast to float so that one function
    // type serves the table. The burst readers return -1 for an empty list, a value no row
    // expects, so a dropped burst fails the comparison instead of indexing an empty vector.
    struct Case {
        std::string fields;
        std::string path;  // under the component's fields
        std::string message;
        float (*read)(const ParticleSystem&);
        float bounded;
    } cases[] = {
        {R"({"main": {"maxParticles": 1000000000}})", "main.maxParticles",
         "1e+09 is past the limit, 0 to 100000 (particles alive at once); using 100000",
         [](const ParticleSystem& p) { return float(p.main.maxParticles); }, 100000},
        {R"({"main": {"simulationSpeed": 1e30}})", "main.simulationSpeed",
         "1e+30 is past the limit, 0 to 100 (times the scene's time); using 100",
         [](const ParticleSystem& p) { return p.main.simulationSpeed; }, 100},
        {R"({"main": {"duration": 0}})", "main.duration",
         "0 is past the limit, 0.01 to 1e+06 (seconds of a cycle); using 0.01",
         [](const ParticleSystem& p) { return p.main.duration; }, 0.01f},
        {R"({"emission": {"rateOverTime": 1e12}})", "emission.rateOverTime",
         "1e+12 is past the limit, 0 to 100000 (particles a second); using 100000",
         [](const ParticleSystem& p) { return p.emission.rateOverTime.MaxValue(); }, 100000},
        {R"({"emission": {"rateOverTime": {"curve": [[0, 0], [1, 1]], "multiplier": 1e9}}})", "emission.rateOverTime",
         "1e+09 is past the limit, 0 to 100000 (particles a second); using 100000",
         [](const ParticleSystem& p) { return p.emission.rateOverTime.MaxValue(); }, 100000},
        {R"({"emission": {"bursts": [{"count": 1e9}]}})", "emission.bursts[0].count",
         "1e+09 is past the limit, 0 to 100000 (particles of one burst); using 100000",
         [](const ParticleSystem& p) { return p.emission.bursts.empty() ? -1.0f : p.emission.bursts[0].count.MaxValue(); }, 100000},
        {R"({"emission": {"bursts": [{"time": -1e9, "cycles": 0}]}})", "emission.bursts[0].time",
         "-1e+09 is past the limit, 0 to 3600 (seconds into the cycle); using 0",
         [](const ParticleSystem& p) { return p.emission.bursts.empty() ? -1.0f : p.emission.bursts[0].time; }, 0},
        {R"({"noise": {"frequency": 3e38}})", "noise.frequency",
         "3e+38 is past the limit, 0 to 1000 (of the noise field, per world unit); using 1000",
         [](const ParticleSystem& p) { return p.noise.frequency; }, 1000},
        {R"({"textureSheetAnimation": {"numTilesX": 2000000000}})", "textureSheetAnimation.numTilesX",
         "2e+09 is past the limit, 1 to 256 (tiles of the sheet a side); using 256",
         [](const ParticleSystem& p) { return float(p.textureSheetAnimation.numTilesX); }, 256},
    };
    for (const Case& c : cases) {
        // Emptied so that the line found below comes from this row's load and not from an earlier
        // one.
        engine.Log().Clear();
        ParticleSystem* ps = LoadSystem(c.fields);
        // Fatal, since the reads below dereference the pointer.
        ASSERT_NE(ps, nullptr) << c.fields;
        EXPECT_FLOAT_EQ(c.read(*ps), c.bounded) << c.fields;
        // Joined from file, field path and message, so a right bound reported under a wrong path
        // still fails. The first row gives "scenes/S.json:
        // objects[0].components[0].fields.main.maxParticles: 1e+09 is past the limit, ...".
        const std::string line = "scenes/S.json: objects[0].components[0].fields." + c.path + ": " + c.message;
        EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
        engine.Frames(3);  // the frame ends with the bounded values
        // 100000 is the upper limit of maxParticles, so it holds for the rows that leave that
        // field alone as well.
        EXPECT_LE(ps->ParticleCount(), 100000);
    }
}

// A starts a particle in B at a birth and B starts one in A, a ring with no end. The load has to
// break it before the first birth.
TEST_F(ParticleContentLimits, BirthSubEmittersThatStartEachOtherAreRefusedAtLoad) {
    // Both systems have a rate of their own, so whichever link is cut there are births to follow
    // the remaining one.
    Write("scenes/S.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ParticleSystem", "fields": {"emission": {"rateOverTime": 10},
        "subEmitters": {"enabled": true, "emitters": [{"system": "B", "type": "Birth", "emitCount": 1}]}}}]},
      {"name": "B", "components": [{"type": "ParticleSystem", "fields": {"emission": {"rateOverTime": 10},
        "subEmitters": {"enabled": true, "emitters": [{"system": "A", "type": "Birth", "emitCount": 1}]}}}]}]})");
    Build(R"(["scenes/S.json"])");
    Scenes().LoadSceneNow(0);
    engine.Frames(10);  // without the refusal: each birth starts another, and the stack overflows
    EXPECT_TRUE(engine.Log().Contains(
        "ParticleSystem - subEmitters.emitters[0]: a Birth sub-emitter whose births lead back to this system; it is left out"))
        << Logs();
    // Either object may be the one that loses its link, so the check below compares two "is null"
    // answers with EXPECT_NE: it passes when exactly one is null, and fails if both links were cut
    // or neither was.
    const auto* a = Scenes().FindObjectByPath("A")->GetComponent<ParticleSystem>();
    const auto* b = Scenes().FindObjectByPath("B")->GetComponent<ParticleSystem>();
    // One link of the ring is cut, the other still works.
    EXPECT_NE(a->subEmitters.emitters[0].system.Get() == nullptr, b->subEmitters.emitters[0].system.Get() == nullptr);
    // Summed over both systems: refusing a link must not stop the emission itself.
    EXPECT_GT(a->ParticleCount() + b->ParticleCount(), 0);
}

}  // namespace
