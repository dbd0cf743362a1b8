// The sky and light colour components, stepped frame by frame at 64 frames a second (exact in binary,
// so the fade's progress lands on the values worked out by hand).
#include <memory>
#include <vector>

#include "app/scenes/motions/LightColors.h"
#include "app/scenes/space/SkyboxGradientChanger.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::Color;

constexpr float TICK = 1.0f / 64.0f;

class ColourCycles : public runtimetest::RuntimeFixture {
protected:
    void Tick(int frames = 1) { eng->StepFrames(frames, TICK); }

    app::SkyboxGradientChanger* MakeSky(std::vector<app::GradientColors> gradients) {
        sky = std::make_shared<engine::Material>("Skybox/Gradient");
        auto* c = Make("Sky")->AddComponent<app::SkyboxGradientChanger>();
        c->skyboxMat = sky;
        c->gradients = std::move(gradients);
        c->durationNormal = 0.5f;   // 32 frames
        c->durationFast = 0.125f;   // 8 frames
        return c;
    }
    float TopRed() const { return sky->GetColor("_Color1").r; }
    float BottomBlue() const { return sky->GetColor("_Color2").b; }

    std::shared_ptr<engine::Material> sky;
};

// Gradient 0 is black over white, gradient 1 red over blue, gradient 2 (when there) white over black: the top's
// red channel and the bottom's blue channel show where the fade stands.
const app::GradientColors G0{Color(0, 0, 0, 1), Color(1, 1, 1, 1)};
const app::GradientColors G1{Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
const app::GradientColors G2{Color(1, 1, 1, 1), Color(0, 0, 0, 1)};

struct Written {
    int frame;  // 1-based frame after whose update the colours are read
    float topRed, bottomBlue;
};

struct SkyCase {
    const char* name;
    std::vector<app::GradientColors> gradients;
    int tapFrame;  // 0: none
    std::vector<Written> expect;
};

TEST_F(ColourCycles, SkyboxGradientChangerFadesRoundTheListFrameByFrame) {
    const SkyCase cases[] = {
        // Frame k writes progress (k - 1) / 32; frame 33 writes the full step and moves on, so frame 34
        // starts the fade back from gradient 1 to gradient 0, and frame 67 starts 0 -> 1 again.
        {"two gradients alternate forever",
         {G0, G1},
         0,
         {{1, 0, 1}, {17, 0.5f, 1}, {33, 1, 1}, {34, 1, 1}, {50, 0.5f, 1}, {66, 0, 1}, {67, 0, 1}, {83, 0.5f, 1}}},
        // A tap at frame 10 speeds the fade to 1/8 a frame from that frame's step on: 9/32, 13/32, ...,
        // 29/32 written at frame 15, then 33/32 (written as the end colours) at 16; frame 17 starts the
        // next fade at the normal pace: 1/32 at frame 18.
        {"a tap only shortens the current fade",
         {G0, G1},
         10,
         {{10, 9.0f / 32, 1}, {11, 13.0f / 32, 1}, {15, 29.0f / 32, 1}, {16, 1, 1}, {17, 1, 1}, {18, 31.0f / 32, 1},
          {49, 0, 1}}},
        // Three gradients: 0 -> 1, 1 -> 2, 2 -> 0.
        {"three gradients wrap at the end of the list",
         {G0, G1, G2},
         0,
         {{17, 0.5f, 1}, {34, 1, 1}, {50, 1, 0.5f}, {67, 1, 0}, {83, 0.5f, 0.5f}, {100, 0, 1}}},
        // One gradient: the sky keeps its colours (the next index wraps onto the same gradient).
        {"a single gradient holds still",
         {G1},
         0,
         {{1, 1, 1}, {40, 1, 1}, {80, 1, 1}}},
    };
    for (const SkyCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng.reset();
        eng = std::make_unique<engine::Engine>();
        engine::Input::SetSource(&input);
        log.Mark();
        app::SkyboxGradientChanger* changer = MakeSky(c.gradients);
        int frame = 0;
        for (const Written& w : c.expect) {
            while (frame < w.frame) {
                if (++frame == c.tapFrame) input.PointerDown({10, 10});
                Tick();
                if (frame == c.tapFrame) input.PointerUp();
            }
            EXPECT_FLOAT_EQ(TopRed(), w.topRed) << "frame " << w.frame;
            EXPECT_FLOAT_EQ(BottomBlue(), w.bottomBlue) << "frame " << w.frame;
        }
        EXPECT_EQ(engine::RenderSettings::Skybox(), sky) << "the material is the scene's sky";
        EXPECT_FLOAT_EQ(changer->DurationSeconds(), 0.5f);
        for (const engine::LogLine& line : log.Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

TEST_F(ColourCycles, SkyboxGradientChangerWithoutMaterialOrGradientsWarnsAndLeavesTheSky) {
    auto* noMaterial = Make("No material")->AddComponent<app::SkyboxGradientChanger>();
    noMaterial->gradients = {G0, G1};
    auto* noGradients = MakeSky({});
    Tick(3);
    EXPECT_TRUE(log.Contains("SkyboxGradientChanger: no skybox material"));
    EXPECT_TRUE(log.Contains("SkyboxGradientChanger: no gradients"));
    EXPECT_EQ(engine::RenderSettings::Skybox(), nullptr);
    EXPECT_FALSE(sky->HasProperty("_Color1"));
    EXPECT_FLOAT_EQ(noGradients->LerpProgress(), 0.0f);
}

TEST_F(ColourCycles, LightColorsKeepsTheSharedMaterialTheColourOfTheLight) {
    auto shared = std::make_shared<engine::Material>("Unlit/Color");
    engine::SceneObject* lamp = Make("Lamp");
    lamp->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    auto* light = lamp->AddComponent<engine::Light>();
    lamp->AddComponent<app::LightColors>();
    engine::SceneObject* other = Make("Other");
    other->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);

    light->SetColor(Color(1, 0.2f, 0.6f, 1));
    Tick();
    EXPECT_EQ(shared->MainColor(), Color(1, 0.2f, 0.6f, 1));
    // The light changes (as a clip would change it): the material follows on the next frame, for every
    // renderer that shares it.
    const int channel = light->AnimatedPropertyIndex("color.g");
    ASSERT_GE(channel, 0);
    light->SetAnimatedProperty(channel, 0.9f);
    EXPECT_EQ(shared->MainColor().g, 0.2f);
    Tick();
    EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainColor(), Color(1, 0.9f, 0.6f, 1));
    EXPECT_EQ(light->AnimatedPropertyIndex("intensity"), 4);
    EXPECT_EQ(light->AnimatedPropertyIndex("range"), -1);
}

TEST_F(ColourCycles, LightColorsWithoutLightOrRendererSaysWhichIsMissing) {
    Make("Bare")->AddComponent<app::LightColors>();
    engine::SceneObject* lampOnly = Make("Lamp only");
    lampOnly->AddComponent<engine::Light>();
    lampOnly->AddComponent<app::LightColors>();
    Tick(2);
    EXPECT_EQ(log.Count("LightColors: the object has no light"), 1);
    EXPECT_EQ(log.Count("LightColors: the object has no renderer"), 2);
}

}  // namespace
