// The bloom image effect on a camera: which passes run at which sizes for its settings, the settings'
// clamps, what the blends do to the picture, a missing shader, and a bright object bloomed (golden,
// with where the glow must and must not reach).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "app/scenes/effects/MaskBloom.h"
#include "app/scenes/effects/MaskBloomShader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Golden.h"

namespace {

using app::MaskBloom;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vector3;

constexpr int W = 64;
constexpr int H = 48;

class MaskBloomTest : public ::testing::Test {
protected:
    // Pictures need GL; what a frame asks of the device is in the null backend's record.
    virtual rendertest::HeadlessFrames::Backend Backend() const { return rendertest::HeadlessFrames::Backend::Gles; }

    void SetUp() override {
        engine::RenderTexture::ReleaseUnusedTemporaries();
        std::string error;
        ASSERT_TRUE(frames.Start(test, W, H, error, Backend())) << error;
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->GetTransform().SetPosition({0, 0, -5});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
        camera->SetFieldOfView(40);
    }
    void TearDown() override { frames.Stop(); }

    SceneObject* Quad(Vector3 position, float size, Color color) {
        SceneObject* o = SceneObject::Create("Quad");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalScale(Vector3(size));
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Quad));
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetMainColor(color);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return o;
    }

    // Its material is made on creation, from the shader named by then.
    MaskBloom* AddBloom(const std::string& shader = app::MaskBloomShader::NAME) {
        auto bloom = std::make_unique<MaskBloom>();
        bloom->shader = shader;
        return static_cast<MaskBloom*>(camera->GetSceneObject()->AddComponent(std::move(bloom)));
    }

    // The image pixel (column, row from the top) where a world point lands.
    std::pair<int, int> PixelOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {static_cast<int>(std::floor(s.x)), H - 1 - static_cast<int>(std::floor(s.y))};
    }
    static Image::Rgba At(const Image& image, std::pair<int, int> p) { return image.Pixel(p.first, p.second); }

    // Draw calls of one frame.
    int DrawCallsOfAFrame() {
        if (auto* record = engine::NullBackend::Current()) record->ClearRecord();
        frames.Frame();
        return frames.Renderer().DrawCalls();
    }

    static int Brightness(Image::Rgba p) { return p.r + p.g + p.b; }

    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
    engine::Camera* camera = nullptr;
};

class MaskBloomPassesTest : public MaskBloomTest {
protected:
    rendertest::HeadlessFrames::Backend Backend() const override { return rendertest::HeadlessFrames::Backend::Null; }
};

TEST_F(MaskBloomPassesTest, PassesAndImageSizesFollowTheClampedSettings) {
    Quad({0, 0, 0}, 0.6f, Color(1, 1, 1, 1));
    const int plain = DrawCallsOfAFrame();
    MaskBloom* bloom = AddBloom();

    struct Case {
        int downSample, iterations;
        bool debug;
        MaskBloom::BloomType type;
        int clampedDownSample, clampedIterations, blurIterationsRun;
    };
    const Case cases[] = {
        {2, 3, false, MaskBloom::BloomType::Screen, 2, 3, 3},
        {0, 1, false, MaskBloom::BloomType::Add, 0, 1, 1},     // blurs at full size
        {1, 11, false, MaskBloom::BloomType::Screen, 1, 11, 10}, // more than ten behave as ten
        {-3, 0, true, MaskBloom::BloomType::Screen, 0, 1, 1},   // clamped up to 0 and 1
        {3, 2, true, MaskBloom::BloomType::Add, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "downSample " << c.downSample << ", iterations " << c.iterations);
        bloom->blurDownSample = c.downSample;
        bloom->blurIterations = c.iterations;
        bloom->debug = c.debug;
        bloom->type = c.type;
        engine::RenderTexture::ReleaseUnusedTemporaries();
        // The bilinear copy, a pass 0 per halving, the mask, passes 2 and 3 per iteration, the blend (or
        // the debug copy), and the camera's image into its target.
        EXPECT_EQ(DrawCallsOfAFrame() - plain, 1 + c.clampedDownSample + 1 + 2 * c.blurIterationsRun + 1 + 1);
        EXPECT_EQ(static_cast<int>(engine::NullBackend::Current()->Draws().size()), frames.Renderer().DrawCalls())
            << "every counted draw reached the device";
        EXPECT_EQ(bloom->blurDownSample, c.clampedDownSample);
        EXPECT_EQ(bloom->blurIterations, c.clampedIterations);
        EXPECT_GT(engine::RenderTexture::TemporaryCount(W >> c.clampedDownSample, H >> c.clampedDownSample), 0);
        EXPECT_EQ(engine::RenderTexture::TemporaryCount(W >> (c.clampedDownSample + 1), H >> (c.clampedDownSample + 1)), 0);
        EXPECT_EQ(engine::RenderTexture::TemporariesInUse(), 0) << "a temporary image was not released";
    }
    bloom->bloomIntensity = -2;
    frames.Frame();
    EXPECT_EQ(bloom->bloomIntensity, 0.0f);
    EXPECT_EQ(log.Count("MaskBloom"), 0) << log.All();
    // What the later passes read is a property of the shader as a whole.
    bool blurTex = false;
    for (const auto& p : engine::ShaderLibrary::Properties(app::MaskBloomShader::NAME)) blurTex |= p.name == "_BlurTex";
    EXPECT_TRUE(blurTex);
}

TEST_F(MaskBloomTest, BrightPartsGlowPastTheirEdgesAndDimPartsDoNot) {
    Quad({-1.1f, 0, 0}, 1.0f, Color(1, 1, 1, 1));        // bright: blooms
    Quad({1.1f, 0, 0}, 1.0f, Color(0.3f, 0.3f, 0.3f, 1)); // below the mask's threshold
    const Image before = frames.Frame();
    // On the quads' centres, and just outside their outer edges.
    const auto bright = PixelOf({-1.1f, 0, 0}), dim = PixelOf({1.1f, 0, 0});
    const auto besideBright = PixelOf({-1.75f, 0, 0}), besideDim = PixelOf({1.75f, 0, 0});
    ASSERT_EQ(Brightness(At(before, besideBright)), 0) << "the probe must start on black";
    ASSERT_EQ(Brightness(At(before, besideDim)), 0);
    ASSERT_EQ(Brightness(At(before, bright)), 765);

    MaskBloom* bloom = AddBloom();
    const Image screen = frames.Frame();
    EXPECT_GT(Brightness(At(screen, besideBright)), 30) << "no glow beside the bright quad";
    EXPECT_EQ(Brightness(At(screen, besideDim)), 0) << "the dim quad bloomed";
    EXPECT_TRUE(rendertest::NearColor(At(screen, dim), At(before, dim), 1));

    bloom->type = MaskBloom::BloomType::Add;
    bloom->bloomIntensity = 2;
    const Image added = frames.Frame();
    EXPECT_GT(Brightness(At(added, besideBright)), Brightness(At(screen, besideBright)));

    // The debug view is the blurred mask alone: the dim quad is gone, the bright one is a soft blob
    // (blurred little, so that none of its glow reaches the dim one).
    bloom->debug = true;
    bloom->blurDownSample = 1;
    bloom->blurIterations = 1;
    const Image mask = frames.Frame();
    EXPECT_EQ(Brightness(At(mask, dim)), 0);
    EXPECT_GT(Brightness(At(mask, bright)), 100);
    EXPECT_LT(Brightness(At(mask, bright)), Brightness(At(before, bright)));

    // No intensity: the picture is the one without bloom.
    bloom->debug = false;
    bloom->bloomIntensity = 0;
    const Image none = frames.Frame();
    for (int y = 0; y < H; y += 3) {
        for (int x = 0; x < W; x += 3) {
            ASSERT_TRUE(rendertest::NearColor(none.Pixel(x, y), before.Pixel(x, y), 1)) << x << ", " << y;
        }
    }
}

TEST_F(MaskBloomTest, ElevenIterationsDrawWhatTenDo) {
    Quad({0, 0, 0}, 1.2f, Color(1, 0.9f, 0.6f, 1));
    MaskBloom* bloom = AddBloom();
    bloom->blurDownSample = 1;
    bloom->blurIterations = 10;
    const Image ten = frames.Frame();
    bloom->blurIterations = 9;
    const Image nine = frames.Frame();
    bloom->blurIterations = 11;
    const Image eleven = frames.Frame();
    int differsFromNine = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(eleven.Pixel(x, y), ten.Pixel(x, y)) << x << ", " << y;
            differsFromNine += !(nine.Pixel(x, y) == ten.Pixel(x, y));
        }
    }
    EXPECT_GT(differsFromNine, 0) << "one more iteration should spread the glow further";
}

TEST_F(MaskBloomTest, AnUnknownShaderIsSaidOnceAndThePictureStaysAsItWas) {
    Quad({0, 0, 0}, 0.6f, Color(1, 1, 1, 1));
    const Image before = frames.Frame();
    AddBloom("Hidden/NoSuchBloom");
    EXPECT_EQ(log.Count("MaskBloom: shader 'Hidden/NoSuchBloom' not found"), 1) << log.All();
    for (int i = 0; i < 3; ++i) {
        const Image after = frames.Frame();
        EXPECT_EQ(after.Pixel(W / 2, H / 2), before.Pixel(W / 2, H / 2));
        EXPECT_EQ(after.Pixel(2, 2), before.Pixel(2, 2));
    }
    EXPECT_EQ(log.Count("not found"), 1) << log.All();
}

TEST_F(MaskBloomTest, ABrightObjectBloomedMatchesTheGolden) {
    camera->SetBackgroundColor(Color(0.02f, 0.03f, 0.08f, 1));
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetLocalScale(Vector3(1.8f));
    sun->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Sphere));
    auto hot = std::make_shared<engine::Material>("Unlit/Color");
    hot->SetMainColor(Color(1.0f, 0.85f, 0.5f, 1));
    sun->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(hot);
    Quad({1.5f, -0.9f, 0.5f}, 0.8f, Color(0.2f, 0.45f, 0.9f, 1));  // a cool, dim object that stays sharp
    const Image plain = frames.Frame();
    MaskBloom* bloom = AddBloom();
    bloom->bloomIntensity = 3.0f;
    const Image image = frames.Frame();

    // What holds whatever the golden says: the bloom only adds light; it brightens a ring just past
    // the sun's rim (about 12 pixels round the middle) and leaves the far corners as they were.
    auto brightness = [](Image::Rgba p) { return p.r + p.g + p.b; };
    int darker = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) darker += brightness(image.Pixel(x, y)) + 3 < brightness(plain.Pixel(x, y));
    EXPECT_EQ(darker, 0) << "pixels the bloom darkened";
    for (auto [x, y] : {std::pair{W / 2, H / 2 - 15}, std::pair{W / 2 - 15, H / 2}, std::pair{W / 2 + 15, H / 2}})
        EXPECT_GT(brightness(image.Pixel(x, y)), brightness(plain.Pixel(x, y)) + 30) << "no glow past the rim at " << x << ", " << y;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{W - 1, 0}, std::pair{0, H - 1}})
        EXPECT_TRUE(rendertest::NearColor(image.Pixel(x, y), plain.Pixel(x, y), 3)) << "the corner " << x << ", " << y << " changed";
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, std::string(PELLAR_SOURCE_DIR) + "/tests/app/scenes/golden/bloom.png", 6, 8,
                                     rendertest::FailurePrefix("bloom"), message))
        << message;
}

}  // namespace
