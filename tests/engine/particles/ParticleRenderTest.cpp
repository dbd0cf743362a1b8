// Particles drawn through a camera: one draw per system, blended particles back to front.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using rendertest::NearColor;

namespace {

// Starts a headless 96 by 64 renderer with a black camera at z = -10 for a test, so pixel (48, 32)
// lies at the middle of the view and what glows there comes from particles.
class ParticleRenderTest : public ::testing::Test {
protected:
    // A failed start is fatal here, and googletest then skips the test body, so no test draws with
    // a renderer that did not start.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, 96, 64, error)) << error;
        rendertest::BlackCamera("Camera", {0, 0, -10});
    }
    void TearDown() override { frames.Stop(); }

    // Builds a system that emits nothing by itself and whose particles stand still for 100
    // seconds; a test adds its particles with Emit or SetParticles. The shader picks additive or
    // alpha blending.
    ParticleSystem* System(const char* shader) {
        SceneObject* o = SceneObject::Create("Particles");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.enabled = false;
        auto* r = o->AddComponent<ParticleSystemRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>(shader));
        return ps;
    }

    // Fills start and current values alike, so the particle is at age zero and can be drawn as
    // given, without a simulation step to derive size or colour from the start values.
    static Particle At(Vector3 p, Color32 c, float size) {
        Particle q;
        q.position = p;
        q.startSize = q.size = size;
        q.startColor = q.color = c;
        q.startLifetime = q.remainingLifetime = 100.0f;
        return q;
    }

    // Declared before frames, so it is constructed first and destroyed last; frames is started
    // with it.
    testing_support::TestEngine test;
    rendertest::HeadlessFrames frames;
};

// Compares the draw count of a frame before and after 500 particles exist, then checks the
// brightness to show that they really were drawn.
TEST_F(ParticleRenderTest, ManyParticlesDrawInOneCall) {
    ParticleSystem* ps = System(BuiltinShaders::PARTICLES_ADDITIVE);
    ps->shape.enabled = true;
    ps->shape.shapeType = ShapeType::Box;
    ps->shape.scale = Vector3(6, 4, 1);
    ps->main.startSize = 0.3f;
    ps->main.startColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Drawn with the system still empty, to give the count the later frame is measured against.
    frames.Frame();
    const int withoutParticles = frames.Renderer().DrawCalls();
    ps->Emit(500);
    const Image frame = frames.Frame();
    EXPECT_EQ(frames.Renderer().DrawCalls(), withoutParticles + 1);
    // Additive: about two particles of 0.2 overlap on average in the box, so it glows at ~100.
    int sum = 0;
    // Averages the 20 by 20 pixels around the centre, 400 in all. The particles cover 500 * 0.3 *
    // 0.3 = 45 square units of a 6 by 4 face, about 1.9 layers, and a layer adds 0.2 * 255 = 51,
    // which gives about 96.
    for (int y = 22; y < 42; ++y)
        for (int x = 38; x < 58; ++x) sum += frame.Pixel(x, y).r;
    // Above 60 means more than one layer of 51, so overlapping particles do add up.
    EXPECT_GT(sum / 400, 60);
    EXPECT_LT(sum / 400, 160);
}

// Seen from z = -10 the blue particle is 8 units away and the red one 12, both 3 wide over the
// centre pixel. The colour found there tells which was drawn last.
TEST_F(ParticleRenderTest, BlendedParticlesDrawFarthestFirst) {
    ParticleSystem* ps = System(BuiltinShaders::PARTICLES_ALPHA_BLENDED);
    // The near one is stored first: drawn in store order the far one would cover it.
    const std::array<Particle, 2> both = {At({0, 0, -2}, Color32(0, 0, 255, 255), 3.0f),
                                          At({0, 0, 2}, Color32(255, 0, 0, 255), 3.0f)};
    ps->SetParticles(both);
    // Keeps the particles as set while the frames are drawn.
    ps->Pause();
    Image frame = frames.Frame();
    EXPECT_TRUE(NearColor(frame.Pixel(48, 32), {0, 0, 255, 255}, 2));

    // With sorting off the store order shows: red is drawn second and covers blue. So the blue
    // result above came from the sort.
    ps->GetComponent<ParticleSystemRenderer>()->SetSortMode(ParticleSystemSortMode::None);
    frame = frames.Frame();
    EXPECT_TRUE(NearColor(frame.Pixel(48, 32), {255, 0, 0, 255}, 2));
}

TEST_F(ParticleRenderTest, BillboardsFaceTheCameraAndStretchAlongVelocity) {
    ParticleSystem* ps = System(BuiltinShaders::PARTICLES_ALPHA_BLENDED);
    Particle p = At({0, 0, 0}, Color32(255, 255, 255, 255), 1.0f);
    p.velocity = Vector3(20, 0, 0);
    ps->SetParticles(std::array<Particle, 1>{p});
    // Without the pause the velocity of 20 would carry the particle off the origin; here it should
    // affect the stretch alone.
    ps->Pause();
    Camera* cam = Camera::Main();
    cam->GetTransform().SetRotation(Quat::Euler(0, 20, 0));  // turned: a billboard still shows square on
    Image frame = frames.Frame();
    const Vector3 screen = cam->WorldToScreenPoint({0, 0, 0});
    // Screen y counts up from the bottom while image rows count down from the top, so it is
    // flipped for the 64 rows: a y of 32 reads row 31.
    EXPECT_GT(frame.Pixel(static_cast<int>(screen.x), static_cast<int>(63.5f - screen.y)).r, 200);

    auto* r = ps->GetComponent<ParticleSystemRenderer>();
    r->SetRenderMode(ParticleSystemRenderMode::Stretch);
    r->SetVelocityScale(0.2f);  // 1 * 2 + 20 * 0.2 = 6 units long, trailing the particle
    // Turned back so that +x is to the right in the image again and the tail must lie left of the
    // centre.
    cam->GetTransform().SetRotation(Quat::Identity());
    frame = frames.Frame();
    EXPECT_GT(frame.Pixel(48 - 20, 32).r, 200);  // about 3 units behind: drawn
    EXPECT_LT(frame.Pixel(48 + 10, 32).r, 20);   // ahead of it: nothing
}

}  // namespace
