// Drawing through RenderContext on the headless device: the coloured-primitives golden, shaders by name
// and their failures, textures, render textures, multisampling, skies and the frame target.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/render/BuiltinShaders.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Golden.h"

using engine::Image;
using engine::Material;
using engine::Primitives;
using engine::RenderTexture;
using engine::Texture2D;
using namespace rendertest;

namespace {

// Builds translation * rotation * scale, so a point is scaled first and moved last. Angles are in
// degrees; the rotation applies z, then x, then y.
glm::mat4 Trs(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    const glm::vec3 r = glm::radians(euler);
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), scale);
}

// The tests share one pair of matrices between drawing and checking. Begin draws with view and
// proj, and PixelOf projects with the same members, so a test that needs another camera has to
// assign them before Begin and leave them alone until it has sampled the image.
class DrawTest : public rendertest::HeadlessTest {
protected:
    // Image pixel (from the top-left) where a world point lands.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        // Follows the path a vertex takes: to clip space, then divided by w, then scaled from
        // -1..1 to pixels. There is no range check, so the point must be in front of the camera
        // and inside the view.
        const glm::vec4 clip = proj * view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(device->Width()));
        const int yUp = static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(device->Height()));
        // Image rows count from the top while clip space has y up. With the default camera on 96 x
        // 64 pixels the world origin gives x = 48 and yUp = 32, hence row 64 - 1 - 32 = 31.
        return {x, device->Height() - 1 - yUp};
    }
    Image::Rgba At(const Image& image, glm::vec3 world) const {
        const glm::ivec2 p = PixelOf(world);
        return image.Pixel(p.x, p.y);
    }
    // Clears only once the pass is open, because a Clear outside a pass is ignored. On true the
    // caller owes an EndPass; on false no pass is open.
    bool Begin(glm::vec4 clear = {0, 0, 0, 1}) {
        if (!context->BeginPass(nullptr, FullScreen(), view, proj)) return false;
        context->Clear(true, true, clear);
        return true;
    }
    // Five units back from the origin, looking along +z. The aspect of the projection matches the
    // 96 x 64 device, so shapes are not stretched.
    glm::mat4 view = rendertest::ViewMatrix({0, 0, -5});
    glm::mat4 proj = rendertest::Perspective(60, 96.0f / 64.0f);
};

TEST_F(DrawTest, ColouredPrimitivesMatchTheGolden) {
    // Replaces the member, not just an argument, so the At checks below look through the same
    // raised and tilted camera.
    view = rendertest::ViewMatrix({0, 1.5f, -6}, {10, 0, 0});
    auto floor = Colored("Lit", {0.6f, 0.6f, 0.6f, 1});
    auto red = Colored("Unlit/Color", {1, 0, 0, 1});
    auto green = Colored("Lit", {0.1f, 0.8f, 0.2f, 1});
    auto yellow = Colored("Lit", {1, 0.9f, 0.1f, 1});
    auto glass = Colored("Unlit/Transparent", {1, 1, 1, 0.5f});
    auto checker = std::make_shared<Texture2D>(2, 2);
    // Point filtering without mipmaps keeps each texel a flat block of its own colour; any
    // smoothing would break the exact comparisons with blue and white.
    checker->SetFilterMode(engine::FilterMode::Point);
    checker->SetUseMipmaps(false);
    checker->SetPixel(0, 0, BLUE);
    // Only the diagonal is set, since the other two texels are expected to be white. Texel (0, 0)
    // is the bottom-left one.
    checker->SetPixel(1, 1, BLUE);
    checker->Apply();
    auto textured = Colored("Unlit/Texture", {1, 1, 1, 1});
    textured->SetMainTexture(checker);

    auto plane = Primitives::Plane();
    auto cube = Primitives::Cube();
    auto sphere = Primitives::Sphere();
    auto quad = Primitives::Quad();
    auto cylinder = Primitives::Cylinder();

    engine::LightData sun;
    // Turns the forward axis +z by the light's angles. The w of 0 marks it as a direction.
    sun.direction = glm::vec3(glm::mat4_cast(glm::quat(glm::radians(glm::vec3(50, -30, 0)))) * glm::vec4(0, 0, 1, 0));
    engine::LightData lamp;
    lamp.kind = engine::LightData::Kind::Point;
    lamp.position = {1.5f, 1.0f, 1.2f};
    lamp.color = {1, 0.4f, 0.1f, 1};
    lamp.intensity = 2;
    lamp.range = 3;
    const engine::LightData lights[] = {sun, lamp};

    ASSERT_TRUE(Begin({0.15f, 0.15f, 0.2f, 1}));
    context->SetLights(lights, {0.2f, 0.2f, 0.2f, 1});
    context->DrawMesh(*plane, 0, *floor, Trs({0, 0, 0}, {}, glm::vec3(0.6f)));
    context->DrawMesh(*cube, 0, *red, Trs({-2, 0.5f, 0}, {0, 30, 0}));
    context->DrawMesh(*sphere, 0, *green, Trs({0, 0.75f, 0}, {}, glm::vec3(1.5f)));
    context->DrawMesh(*quad, 0, *textured, Trs({2, 0.75f, 0}, {}, glm::vec3(1.2f)));
    context->DrawMesh(*cylinder, 0, *yellow, Trs({1, 0.5f, 1.6f}, {}, glm::vec3(0.5f)));
    // The glass comes last because blending mixes with what is already in the frame; anything
    // drawn behind it afterwards would be missing from the mix.
    context->DrawMesh(*quad, 0, *glass, Trs({-1.3f, 1.4f, -1.5f}, {}, glm::vec3(0.8f)));
    context->EndPass();
    EXPECT_EQ(context->DrawCalls(), 6);
    const Image image = ReadBack();

    // What must hold whatever the golden says: unlit colours are exact, the checker's bottom-left texel is
    // blue and its bottom-right white, the glass lightens what is behind it by half.
    EXPECT_EQ(At(image, {-2, 0.3f, -0.5f}), RED);
    // The quad is 1.2 wide, so each of its two texel columns covers 0.6 and an offset of 0.3 from
    // the centre hits the middle of a texel.
    EXPECT_EQ(At(image, {2 - 0.3f, 0.75f - 0.3f, -0.01f}), BLUE);
    EXPECT_EQ(At(image, {2 + 0.3f, 0.75f - 0.3f, -0.01f}), WHITE);
    // Behind the glass is the clear colour. Half white over it gives 0.5 + 0.5 * 0.15 = 0.575, or
    // 147, for red and green, and 0.5 + 0.5 * 0.2 = 0.6, or 153, for blue.
    EXPECT_TRUE(NearColor(At(image, {-1.3f, 1.4f, -1.5f}), {147, 147, 153, 255}, 3));
    // The sphere has a radius of 0.75, so this is the spot on its surface that faces along -z,
    // towards the camera's side.
    const Image::Rgba lit = At(image, {0, 0.75f, -0.75f});
    EXPECT_GT(lit.g, 2 * lit.r);  // the sphere is green, shaded
    EXPECT_LT(lit.g, 255);

    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, rendertest::GoldenPath("primitives.png"), 6, 8,
                                     rendertest::FailurePrefix("primitives"), message))
        << message;
}

TEST_F(DrawTest, MissingShaderDrawsMagentaAndIsLoggedOnce) {
    auto cube = Primitives::Cube();
    Material missing("Does/NotExist");
    // Several frames, because the fallback has to hold on every one while the message appears just
    // once.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Begin());
        context->DrawMesh(*cube, 0, missing, glm::mat4(1.0f));
        context->EndPass();
    }
    EXPECT_EQ(At(ReadBack(), {0, 0, 0}), MAGENTA);
    EXPECT_EQ(log.Count("Shader not found: Does/NotExist"), 1) << log.All();
}

TEST_F(DrawTest, CompileErrorsNameTheShaderAndShowTheCompilerLog) {
    engine::ShaderSource broken;
    // The vertex stage is valid, so the failure can only come from the undeclared name in the
    // fragment stage below.
    broken.vertex = "#version 300 es\nlayout(location = 0) in vec3 p;\nuniform mat4 pellar_MatrixVP;\n"
                    "uniform mat4 pellar_ObjectToWorld;\n"
                    "void main() { gl_Position = pellar_MatrixVP * pellar_ObjectToWorld * vec4(p, 1.0); }\n";
    broken.fragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = undefinedThing; }\n";
    engine::ShaderLibrary::RegisterSource("Test/Broken", broken);
    Material m("Test/Broken");
    auto cube = Primitives::Cube();
    ASSERT_TRUE(Begin());
    context->DrawMesh(*cube, 0, m, glm::mat4(1.0f));
    // The second draw with the same broken shader must neither report the failure again nor stop
    // the magenta fallback.
    context->DrawMesh(*cube, 0, m, glm::mat4(1.0f));
    context->EndPass();
    EXPECT_EQ(At(ReadBack(), {0, 0, 0}), MAGENTA);
    EXPECT_EQ(log.Count("Shader 'Test/Broken': fragment shader does not compile"), 1) << log.All();
    EXPECT_EQ(log.Count("undefinedThing"), 1) << log.All();  // the compiler's own words
}

// The same material is drawn twice, and only the second draw gets the block. The left cube must
// stay red, and the material's own colour must be unchanged afterwards, which shows that the
// override was not written into it.
TEST_F(DrawTest, PropertyBlockOverridesTheSharedMaterialForOneDraw) {
    auto cube = Primitives::Cube();
    auto shared = Colored("Unlit/Color", {1, 0, 0, 1});
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 1, 1});
    ASSERT_TRUE(Begin());
    context->DrawMesh(*cube, 0, *shared, Trs({-1, 0, 0}));
    context->DrawMesh(*cube, 0, *shared, Trs({1, 0, 0}), &block);
    context->EndPass();
    const Image image = ReadBack();
    EXPECT_EQ(At(image, {-1, 0, 0}), RED);
    EXPECT_EQ(At(image, {1, 0, 0}), BLUE);
    EXPECT_EQ(shared->MainColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(DrawTest, PngTexturesKeepTheirTopUpAndOffsetsShiftThem) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("pellar-texture-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image picture(4, 4, BLUE);
    // Row 0 of an image is its top, so rows 0 and 1 are the upper half. The comma joins both calls
    // into the loop's single statement.
    for (int x = 0; x < 4; ++x) picture.SetPixel(x, 0, RED), picture.SetPixel(x, 1, RED);  // top half red
    std::string error;
    ASSERT_TRUE(picture.WritePng((dir / "half.png").string(), error)) << error;
    auto tex = Texture2D::Load((dir / "half.png").string(), error);
    ASSERT_NE(tex, nullptr) << error;
    tex->SetFilterMode(engine::FilterMode::Point);
    // Needed for the offset further down: it pushes texture coordinates above 1, and they must
    // wrap round to reach the other half of the picture.
    tex->SetWrapMode(engine::TextureWrapMode::Repeat);
    Material m("Unlit/Texture");
    m.SetMainTexture(tex);
    auto quad = Primitives::Quad();
    // Three units high, the quad spans y from -1.5 to 1.5, so the samples at y = 1 and y = -1 fall
    // well inside the two halves.
    const glm::mat4 big = Trs({0, 0, 0}, {}, glm::vec3(3));
    ASSERT_TRUE(Begin());
    context->DrawMesh(*quad, 0, m, big);
    context->EndPass();
    Image image = ReadBack();
    EXPECT_EQ(At(image, {0, 1, 0}), RED);
    EXPECT_EQ(At(image, {0, -1, 0}), BLUE);

    // At y = 1 the coordinate is 2.5 / 3 = 0.83; adding 0.5 gives 1.33, which wraps to 0.33 in the
    // blue half. At y = -1 it goes from 0.17 to 0.67, in the red half.
    m.SetTextureOffset("_MainTex", {0, 0.5f});  // half a picture up: the halves swap
    ASSERT_TRUE(Begin());
    context->DrawMesh(*quad, 0, m, big);
    context->EndPass();
    image = ReadBack();
    EXPECT_EQ(At(image, {0, 1, 0}), BLUE);
    EXPECT_EQ(At(image, {0, -1, 0}), RED);
}

// GlName only reports: it returns 0 until PrepareForSampling has made the texture, and then the
// same name each time.
TEST_F(DrawTest, ReadingATexturesNameDoesNoGlWork) {
    Texture2D texture(2, 2);
    EXPECT_EQ(texture.GlName(), 0u) << "not made before anything samples it";
    const unsigned int made = texture.PrepareForSampling();
    ASSERT_NE(made, 0u);
    EXPECT_EQ(texture.GlName(), made);
    // The render context was built on the device, so it has to go first. The texture object
    // outlives both: it must report 0 instead of a dead name, and its own destructor runs when no
    // device is left.
    context.reset();
    device.reset();  // its GL context takes the texture with it
    EXPECT_EQ(texture.GlName(), 0u);
}

// Both loads of the missing path return the one shared placeholder, and the path is logged a
// single time.
TEST_F(DrawTest, MissingTextureShowsThePlaceholderAndIsLoggedOnce) {
    auto first = Texture2D::LoadOrPlaceholder("/nonexistent/wood.png");
    auto second = Texture2D::LoadOrPlaceholder("/nonexistent/wood.png");
    EXPECT_EQ(first, Texture2D::MissingPlaceholder());
    EXPECT_EQ(second, first);
    EXPECT_EQ(log.Count("/nonexistent/wood.png"), 1) << log.All();
    Material m("Unlit/Texture");
    m.SetMainTexture(first);
    auto cube = Primitives::Cube();
    ASSERT_TRUE(Begin());
    context->DrawMesh(*cube, 0, m, glm::mat4(1.0f));
    context->EndPass();
    EXPECT_EQ(At(ReadBack(), {0, 0, 0}), MAGENTA);
}

TEST_F(DrawTest, RenderTextureDrawnIntoAndThenShownOnAQuad) {
    RenderTexture rt(32, 32);
    auto quad = Primitives::Quad();
    auto red = Colored("Unlit/Color", {1, 0, 0, 1});
    // Into the texture: green background, red on the left half (an orthographic view of the quad).
    const glm::mat4 ortho = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    ASSERT_TRUE(context->BeginPass(&rt, {0, 0, 32, 32}, rendertest::ViewMatrix({0, 0, -2}), ortho));
    context->Clear(true, true, {0, 1, 0, 1});
    // The view is 2 x 2 units. A quad scaled to 1 x 2 and centred on x = -0.5 covers x from -1 to
    // 0 over the full height, which is the left half of the texture.
    context->DrawMesh(*quad, 0, *red, Trs({-0.5f, 0, 0}, {}, {1, 2, 1}));
    context->EndPass();

    Material shown("Unlit/Texture");
    // The texture lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // material is declared after the texture and is therefore destroyed before it, so the pointer
    // never dangles.
    shown.SetMainTexture(std::shared_ptr<engine::Texture>(&rt, [](engine::Texture*) {}));
    ASSERT_TRUE(Begin());
    context->DrawMesh(*quad, 0, shown, Trs({0, 0, 0}, {}, glm::vec3(4)));
    context->EndPass();
    Image image = ReadBack();
    EXPECT_EQ(At(image, {-1, 0, 0}), RED);
    EXPECT_EQ(At(image, {1, 0, 0}), GREEN);

    // Released, it is made again on the next use (content is gone, the texture still works).
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    // Opening a pass is what makes the released texture again. Identity matrices will do, because
    // this pass only clears.
    ASSERT_TRUE(context->BeginPass(&rt, {0, 0, 32, 32}, glm::mat4(1.0f), glm::mat4(1.0f)));
    EXPECT_TRUE(rt.IsCreated());
    context->Clear(true, true, {0, 0, 1, 1});
    context->EndPass();
    ASSERT_TRUE(Begin());
    // The material was not touched after the release. It must pick up the recreated texture by
    // itself, now entirely blue.
    context->DrawMesh(*quad, 0, shown, Trs({0, 0, 0}, {}, glm::vec3(4)));
    context->EndPass();
    EXPECT_EQ(At(ReadBack(), {1, 0, 0}), BLUE);
}

// Counts pixels that are neither of two colours: the blended edge pixels multisampling produces.
int MixedPixels(const Image& image, Image::Rgba a, Image::Rgba b) {
    // Colours are compared exactly, so a result of 0 means that each pixel is precisely one of the
    // two. The count says something about edges only when the scene has just those two flat
    // colours.
    int n = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const auto p = image.Pixel(x, y);
            n += (p == a || p == b) ? 0 : 1;
        }
    }
    return n;
}

// Draws the same red quad with one sample and with four. One sample must leave no mixed pixel at
// all, while four must leave more than 20 along the edges.
TEST_F(DrawTest, MultisampledRenderTexturesResolveSmoothEdges) {
    auto quad = Primitives::Quad();
    auto red = Colored("Unlit/Color", {1, 0, 0, 1});
    int mixed[2] = {};
    const int samples[2] = {1, 4};
    for (int i = 0; i < 2; ++i) {
        RenderTexture rt(96, 64, 24, samples[i]);
        // The texture is as large as the device, so with point filtering the blit copies pixel for
        // pixel. Filtering could add mixed pixels of its own and spoil the count.
        rt.SetFilterMode(engine::FilterMode::Point);
        ASSERT_TRUE(context->BeginPass(&rt, {0, 0, 96, 64}, view, proj));
        context->Clear(true, true, {0, 0, 0, 1});
        // The 30 degree turn makes the edges cut through pixels. Edges running along the pixel
        // grid could come out sharp even with several samples.
        context->DrawMesh(*quad, 0, *red, Trs({0, 0, 0}, {0, 0, 30}, glm::vec3(2)));
        context->EndPass();
        // After EndPass, since the samples have to be resolved before the texture is read. A null
        // destination is the device's own image, which ReadBack returns.
        context->Blit(rt, nullptr);
        mixed[i] = MixedPixels(ReadBack(), BLACK, RED);
    }
    EXPECT_EQ(mixed[0], 0);
    EXPECT_GT(mixed[1], 20);
}

TEST_F(DrawTest, GradientSkyFollowsTheViewItIsGiven) {
    Material sky(engine::BuiltinShaders::SKYBOX_GRADIENT);
    sky.SetColor("_Color1", {1, 0, 0, 1});
    sky.SetColor("_Color2", {0, 0, 1, 1});
    view = rendertest::ViewMatrix({0, 0, 0});
    proj = rendertest::Perspective(90, 96.0f / 64.0f);
    ASSERT_TRUE(context->BeginPass(nullptr, FullScreen(), view, proj));
    context->DrawSkybox(sky);
    context->EndPass();
    Image image = ReadBack();
    // Horizon in the middle; 45 degrees up at the top edge: t = 0.5 + 0.5 sin 45.
    EXPECT_TRUE(NearColor(image.Pixel(48, 32), {127, 0, 128, 255}, 4));
    // Row 0 is the top edge, where t = 0.5 + 0.5 * 0.707 = 0.854: red is 0.854 * 255 = 218 and
    // blue is the remaining 37. The bottom row below mirrors it with t = 0.146.
    EXPECT_TRUE(NearColor(image.Pixel(48, 0), {218, 0, 37, 255}, 4));
    EXPECT_TRUE(NearColor(image.Pixel(48, 63), {37, 0, 218, 255}, 4));

    // A view replaced by one looking straight up: the whole middle is _Color1.
    ASSERT_TRUE(context->BeginPass(nullptr, FullScreen(), rendertest::ViewMatrix({0, 0, 0}, {-90, 0, 0}), proj));
    context->DrawSkybox(sky);
    context->EndPass();
    EXPECT_TRUE(NearColor(ReadBack().Pixel(48, 32), RED, 2));
}

// A green frame is finished first as the reference. Each refused pass must leave no pass open;
// otherwise the red clear or the red cube that follows would reach the image and the last check
// would not find green.
TEST_F(DrawTest, DegeneratePassesDrawNothing) {
    ASSERT_TRUE(Begin({0, 1, 0, 1}));
    context->EndPass();
    glm::mat4 nan(1.0f);
    // A single NaN entry is enough for the projection to be refused. The other two refusals come
    // from a viewport of zero width and from a view of all zeros, which has no inverse.
    nan[2][2] = std::numeric_limits<float>::quiet_NaN();
    glm::mat4 singular(0.0f);
    EXPECT_FALSE(context->BeginPass(nullptr, FullScreen(), view, nan));
    EXPECT_FALSE(context->BeginPass(nullptr, {0, 0, 0, 64}, view, proj));
    EXPECT_FALSE(context->BeginPass(nullptr, FullScreen(), singular, proj));
    context->Clear(true, true, {1, 0, 0, 1});  // outside a pass: ignored
    auto cube = Primitives::Cube();
    auto red = Colored("Unlit/Color", {1, 0, 0, 1});
    context->DrawMesh(*cube, 0, *red, glm::mat4(1.0f));
    EXPECT_EQ(ReadBack().Pixel(48, 32), GREEN);
}

TEST_F(DrawTest, QualityLevelsSetTheFrameSizeAndSamples) {
    engine::QualitySettings quality;
    std::string error;
    // "Full" names neither setting, so it pins the defaults: full scale and one sample.
    ASSERT_TRUE(quality.Load(nlohmann::json::parse(R"({"levels": [
        {"name": "Low", "renderScale": 0.5}, {"name": "Full"}, {"name": "Smooth", "antiAliasing": 4}],
        "default": 0})"),
                             error));
    // One frame target serves all three levels, so the loop also covers going from a separate
    // texture to none and back.
    engine::FrameTarget frame;
    auto cube = Primitives::Cube();
    auto white = Colored("Unlit/Color", {1, 1, 1, 1});
    struct Expect {
        int width, height, samples;
        // Whether the frame goes to a texture of its own. At 96 x 64 with one sample it is drawn
        // straight to the device and Target() is null; half size (48 x 32) or four samples need
        // the extra texture.
        bool intermediate;
    } expected[] = {{48, 32, 1, true}, {96, 64, 1, false}, {96, 64, 4, true}};
    Image images[3];
    for (int level = 0; level < 3; ++level) {
        quality.SetQualityLevel(level);
        frame.Prepare(*device, quality);
        EXPECT_EQ(frame.Width(), expected[level].width) << level;
        EXPECT_EQ(frame.Height(), expected[level].height) << level;
        EXPECT_EQ(frame.Samples(), expected[level].samples) << level;
        ASSERT_EQ(frame.Target() != nullptr, expected[level].intermediate) << level;
        RenderTexture* before = frame.Target();
        frame.Prepare(*device, quality);  // nothing changed: nothing rebuilt
        EXPECT_EQ(frame.Target(), before);

        // A null target means the device, so the same call serves every level. Both frame sizes
        // have an aspect of 1.5, so the one projection fits them all.
        ASSERT_TRUE(context->BeginPass(frame.Target(), {0, 0, frame.Width(), frame.Height()}, view, proj));
        context->Clear(true, true, {0, 0, 0, 1});
        context->DrawMesh(*cube, 0, *white, Trs({0, 0, 0}, {0, 0, 20}));
        context->EndPass();
        // Must follow EndPass and come before ReadBack: it brings a separate frame texture onto
        // the device, which is why the image is 96 wide even at half scale.
        frame.Finish(*context);
        images[level] = ReadBack();
        EXPECT_EQ(images[level].Width(), 96);
        EXPECT_EQ(At(images[level], {0, 0, 0}), WHITE) << level;
    }
    // The half-size frame is stretched: its edges are blurred over more pixels than the full-size one's.
    EXPECT_GT(MixedPixels(images[0], BLACK, WHITE), MixedPixels(images[1], BLACK, WHITE));
    // Drawn directly with one sample, each pixel is either cube or background, which gives the
    // baseline of 0 for the two comparisons around it.
    EXPECT_EQ(MixedPixels(images[1], BLACK, WHITE), 0);
    EXPECT_GT(MixedPixels(images[2], BLACK, WHITE), 0);
}

} // namespace

namespace {

TEST_F(DrawTest, LitSurfacesFaceTheirLights) {
    auto sphere = Primitives::Sphere();
    Material lit("Lit");
    lit.SetMainColor({1, 1, 1, 1});
    // A black specular colour removes highlights, so brightness depends on the diffuse and ambient
    // light alone.
    lit.SetColor("_SpecColor", {0, 0, 0, 1});
    engine::LightData fromLeft;  // travels towards +x: lights the side facing -x
    fromLeft.direction = {1, 0, 0};
    const engine::LightData lights[] = {fromLeft};
    ASSERT_TRUE(Begin());
    context->SetLights(lights, {0.1f, 0.1f, 0.1f, 1});
    context->DrawMesh(*sphere, 0, lit, Trs({0, 0, 0}, {}, glm::vec3(2)));
    context->EndPass();
    Image image = ReadBack();
    const auto left = At(image, {-0.9f, 0, -0.3f});
    const auto right = At(image, {0.9f, 0, -0.3f});
    EXPECT_GT(left.r, 200);
    // The side turned away gets the ambient term only: 0.1 * 255 = 25.5, so 26.
    EXPECT_TRUE(NearColor(right, {26, 26, 26, 255}, 2));  // ambient only

    // A point light in front of the sphere's top: brightest at the top, nothing beyond its range.
    engine::LightData lamp;
    lamp.kind = engine::LightData::Kind::Point;
    lamp.position = {0, 1.5f, -1.0f};
    // The upper sample below is about 0.86 from the lamp. The lower one at (0, -0.8, -0.5) is
    // sqrt(2.3 * 2.3 + 0.5 * 0.5) = 2.35 away, beyond the range, and with no ambient light it must
    // be black.
    lamp.range = 2.0f;
    const engine::LightData lamps[] = {lamp};
    ASSERT_TRUE(Begin());
    context->SetLights(lamps, {0, 0, 0, 1});
    context->DrawMesh(*sphere, 0, lit, Trs({0, 0, 0}, {}, glm::vec3(2)));
    context->EndPass();
    image = ReadBack();
    EXPECT_GT(At(image, {0, 0.8f, -0.5f}).r, 60);
    EXPECT_EQ(At(image, {0, -0.8f, -0.5f}), BLACK);
}

} // namespace

namespace {

// Flat objects (a wall box with no depth) have a model matrix that cannot be inverted; their faces that
// keep an area must still be lit like any other.
struct FlatCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 euler;
    bool cube;
};

// Takes the matrices and helpers of DrawTest and adds the case; each case runs on a fixture of its
// own.
class FlatLitDraw : public DrawTest, public ::testing::WithParamInterface<FlatCase> {};

// The expected colour is not written down but drawn: the same mesh with a depth of 1 gives the
// reference, and the version with no depth must match it within 2.
TEST_P(FlatLitDraw, FacesWithAreaAreLitLikeTheUnsquashedObject) {
    auto mesh = GetParam().cube ? Primitives::Cube() : Primitives::Quad();
    Material lit("Lit");
    lit.SetMainColor({1, 1, 1, 1});
    lit.SetColor("_SpecColor", {0, 0, 0, 1});
    engine::LightData headOn;  // travels towards +z, away from the camera: lights faces that look at it
    headOn.direction = {0, 0, 1};
    const engine::LightData lights[] = {headOn};
    auto draw = [&](glm::vec3 scale) {
        // EXPECT and not ASSERT, because the lambda returns a colour and a fatal check can only be
        // used where the function returns void.
        EXPECT_TRUE(Begin());
        context->SetLights(lights, {0.1f, 0.1f, 0.1f, 1});
        context->DrawMesh(*mesh, 0, lit, Trs({0, 0, 0}, GetParam().euler, scale));
        context->EndPass();
        return At(ReadBack(), {0, 0, 0});
    };
    const glm::vec3 solid(GetParam().scale.x, GetParam().scale.y, 1.0f);
    const Image::Rgba reference = draw(solid);
    // Without this, two equally dark results would agree and the comparison below would pass with
    // no light on either.
    ASSERT_GT(reference.r, 200);
    EXPECT_TRUE(NearColor(draw(GetParam().scale), reference, 2));
}

// Needs no device, since NormalMatrix is called without a context. Both results are normalised, so
// only the direction counts and a matrix of another overall scale still passes.
TEST(NormalMatrixTest, PointsNormalsLikeTheInverseTransposeWhereThatExists) {
    // Mirrored matrices have a negative determinant, where a formula that drops its sign turns
    // normals inside out: scaling x by -1 must send (1, 0, 0) to (-1, 0, 0). The last two push the
    // determinant to about 1e-12 and 2e15, which would catch a fixed threshold for "not
    // invertible".
    const glm::mat4 matrices[] = {
        Trs({1, 2, 3}, {10, 20, 30}, {2, 0.5f, 3}),
        Trs({0, 0, 0}, {0, 45, 0}, {-1, 1, 1}),            // mirrored
        Trs({0, 0, 0}, {30, 0, 60}, {-2, -3, -0.25f}),     // mirrored on all axes
        Trs({0, 0, 0}, {}, {1e-4f, 1e-4f, 1e-4f}),
        Trs({0, 0, 0}, {}, {1e5f, 2e5f, 1e5f}),
    };
    const glm::vec3 normals[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, glm::normalize(glm::vec3(1, -2, 3))};
    for (const glm::mat4& m : matrices) {
        const glm::mat3 exact = glm::transpose(glm::inverse(glm::mat3(m)));
        for (const glm::vec3& n : normals) {
            const glm::vec3 expected = glm::normalize(exact * n);
            const glm::vec3 actual = glm::normalize(engine::RenderContext::NormalMatrix(m) * n);
            // Requires nearly the same direction: a flipped normal gives -1 and fails. The message
            // prints the matrix's first entry and the normal to identify the pair.
            EXPECT_GT(glm::dot(expected, actual), 0.9999f) << m[0][0] << " " << n.x << " " << n.y << " " << n.z;
        }
    }
}

// Each case has a z scale of exactly 0, so none of their model matrices has an inverse.
INSTANTIATE_TEST_SUITE_P(Cases, FlatLitDraw,
                         ::testing::Values(FlatCase{"QuadWithNoDepth", {2.0f, 1.5f, 0.0f}, {}, false},
                                           FlatCase{"CubeWithNoDepth", {2.0f, 1.5f, 0.0f}, {}, true},
                                           FlatCase{"TurnedQuadWithNoDepth", {2.0f, 1.5f, 0.0f}, {10, 30, 20}, false}),
                         [](const ::testing::TestParamInfo<FlatCase>& testInfo) { return testInfo.param.name; });

} // namespace

namespace {

// Materials live in content and outlive renderers; a renderer made later in the same place must not be
// mistaken for the one whose shaders the material still remembers.
TEST_F(DrawTest, MaterialsLookTheirShaderUpAgainInALaterRendererAtTheSameAddress) {
    // The materials are created outside the loop and used by both renderers, so whatever they
    // remember from the first is still there when the second draws.
    auto cube = Primitives::Cube();
    auto red = Colored("Unlit/Color", {1, 0, 0, 1});
    Material missing("Does/NotExist");
    context.reset();  // the fixture's context would share nothing, but keep one renderer at a time
    // Raw memory for one renderer. Building both in it gives them the same address for certain,
    // which the heap would not promise.
    alignas(engine::RenderContext) std::byte storage[sizeof(engine::RenderContext)];
    for (int renderer = 0; renderer < 2; ++renderer) {
        engine::LogOnce::Forget("shader:Does/NotExist");  // once per cause: the count shows each lookup
        auto* ctx = new (storage) engine::RenderContext(*device);
        // An EXPECT lets the loop go on after a failure. An ASSERT would return from the test and
        // skip the destructor call at the end.
        EXPECT_TRUE(ctx->BeginPass(nullptr, FullScreen(), view, proj));
        ctx->Clear(true, true, {0, 0, 0, 1});
        ctx->DrawMesh(*cube, 0, *red, Trs({-1, 0, 0}, {}, glm::vec3(0.8f)));
        ctx->DrawMesh(*cube, 0, missing, Trs({1, 0, 0}, {}, glm::vec3(0.8f)));
        ctx->EndPass();
        const Image image = ReadBack();
        EXPECT_EQ(At(image, {-1, 0, 0}), RED) << renderer;
        EXPECT_EQ(At(image, {1, 0, 0}), MAGENTA) << renderer;
        // The drawn colour alone could come from a stale shader that happens to work. This checks
        // that the material resolves to the entry in the current renderer's own library.
        EXPECT_EQ(red->ResolveShader(ctx->Shaders()), ctx->Shaders().Find("Unlit/Color")) << renderer;
        // Placement new leaves no owner, so the destructor has to be called by hand before the
        // next round builds in the same memory.
        ctx->~RenderContext();
    }
    // Each renderer looked the unknown name up for itself.
    EXPECT_EQ(log.Count("Shader not found: Does/NotExist"), 2) << log.All();
}

} // namespace
