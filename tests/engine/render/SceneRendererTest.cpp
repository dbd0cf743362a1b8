// The engine's rendering step through components: cameras with automatic and replaced matrices, depth
// order, render textures shown by other cameras, lights, degenerate cameras, quality levels, and the
// scene golden.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Golden.h"

using engine::Camera;
using engine::CameraClearFlags;
using engine::Color;
using engine::Image;
using engine::Material;
using engine::Matrix4x4;
using engine::SceneObject;
using engine::Vector3;
using namespace rendertest;

namespace {

// An engine with a headless device of the screen's size and the scene renderer as its frame renderer.
class SceneRendererTest : public ::testing::Test {
protected:
    // Fixes the screen at 96 by 64 pixels. The tests depend on that size: pixel (48, 32) is the
    // middle of the picture, and the screen's aspect is 1.5.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, 96, 64, error)) << error;
    }
    void TearDown() override { frames.Stop(); }

    // Builds an object with a mesh and a material, ready for the next Frame(). The rotation is
    // given as Euler angles in degrees. The tests never delete the returned pointer.
    SceneObject* Primitive(engine::PrimitiveType type, Vector3 position, std::shared_ptr<Material> material,
                           Vector3 scale = Vector3(1.0f), Vector3 euler = Vector3(0.0f)) {
        SceneObject* o = SceneObject::Create("Primitive");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetRotation(engine::Quat::Euler(euler));
        o->GetTransform().SetLocalScale(scale);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(type));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }

    Image Frame() { return frames.Frame(); }
    // The image pixel where a world point lands through the camera's current matrices.
    static Image::Rgba At(const Image& image, const Camera& camera, Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        const int x = static_cast<int>(std::floor(s.x));
        // Screen points count y from the bottom, while image rows count from the top. In a 64-row
        // image s.y = 0.5 floors to 0 and becomes row 63.
        const int y = image.Height() - 1 - static_cast<int>(std::floor(s.y));
        // A point on the right edge gives x = 96 and is pulled back to column 95. A point off the
        // screen therefore reads the nearest edge pixel and raises no error, so callers should
        // pass points that are in view.
        return image.Pixel(std::clamp(x, 0, image.Width() - 1), std::clamp(y, 0, image.Height() - 1));
    }

    // Declared first, so it is built before log and frames and destroyed after both of them.
    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
};

TEST_F(SceneRendererTest, SceneOfColouredPrimitivesMatchesTheGolden) {
    // Pitched 10 degrees downwards: from a height of 1.5 and 6 units back, the centre of the view
    // meets z = 0 at a height of about 0.44, among the primitives.
    Camera* camera = BlackCamera("Main Camera", {0, 1.5f, -6}, {10, 0, 0});
    camera->SetClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>("Skybox/Gradient");
    sky->SetColor("_Color1", Color(0.1f, 0.1f, 0.3f, 1));
    sky->SetColor("_Color2", Color(0.6f, 0.7f, 0.9f, 1));
    engine::RenderSettings::SetSkybox(sky);
    engine::RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.25f, 1));

    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetRotation(engine::Quat::Euler(50, -30, 0));
    // Keeps the type a new Light starts with; only the lamp below is switched to Point.
    sun->AddComponent<engine::Light>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->GetTransform().SetPosition({1.5f, 1.0f, 1.2f});
    auto* point = lamp->AddComponent<engine::Light>();
    point->SetType(engine::LightType::Point);
    point->SetColor(Color(1, 0.4f, 0.1f, 1));
    point->SetIntensity(2);
    // The cylinder's centre is about 0.87 from the lamp and the sphere's about 1.94, both within
    // range; the red cube's centre, at about 3.73, is not.
    point->SetRange(3);

    using engine::PrimitiveType;
    Primitive(PrimitiveType::Plane, {0, 0, 0}, Colored("Lit", {0.6f, 0.6f, 0.6f, 1}), Vector3(0.6f));
    Primitive(PrimitiveType::Cube, {-2, 0.5f, 0}, Colored("Unlit/Color", {1, 0, 0, 1}), Vector3(1), {0, 30, 0});
    Primitive(PrimitiveType::Sphere, {0, 0.75f, 0}, Colored("Lit", {0.1f, 0.8f, 0.2f, 1}), Vector3(1.5f));
    Primitive(PrimitiveType::Cylinder, {1.6f, 0.5f, 0.5f}, Colored("Lit", {1, 0.9f, 0.1f, 1}), Vector3(0.5f));
    Primitive(PrimitiveType::Quad, {-1.3f, 1.4f, -1.5f}, Colored("Unlit/Transparent", {1, 1, 1, 0.5f}),
              Vector3(0.8f));

    EXPECT_EQ(Camera::Main(), camera);
    const Image image = Frame();
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Samples(), 4);  // the built-in "High" level
    // The two lights add nothing to this count: each primitive is drawn once, however many lights
    // there are.
    EXPECT_EQ(frames.Renderer().DrawCalls(), 7);  // sky, five primitives, the resolved frame onto the screen
    // An exact match is possible because the cube is unlit and the line of sight passes below the
    // half-transparent quad: at the quad's depth it is at a height of about 0.52, and the quad
    // starts at 1.0.
    EXPECT_EQ(At(image, *camera, {-2, 0.3f, -0.5f}), RED);
    const Image::Rgba shaded = At(image, *camera, {0, 0.75f, -0.75f});
    // The sphere is lit, so its exact colour depends on the shading. Only the balance is tested:
    // its material has eight times as much green as red, and a factor of two leaves room for the
    // orange lamp and highlights.
    EXPECT_GT(shaded.g, 2 * shaded.r);

    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, rendertest::GoldenPath("scene.png"), 6, 8,
                                     rendertest::FailurePrefix("scene"), message))
        << message;
}

// Puts a red cube ahead of the camera and a blue one behind it, so the colour in the middle of the
// picture tells which way the frame was really drawn.
TEST_F(SceneRendererTest, ThePictureFollowsAReplacedViewAndProjectionNotTheTransform) {
    Camera* camera = BlackCamera("Main Camera", {0, 0, 0});
    Primitive(engine::PrimitiveType::Cube, {0, 0, 5}, Colored("Unlit/Color", {1, 0, 0, 1}));
    Primitive(engine::PrimitiveType::Cube, {0, 0, -5}, Colored("Unlit/Color", {0, 0, 1, 1}));

    Image image = Frame();
    EXPECT_EQ(image.Pixel(48, 32), RED);

    // A view from the same place turned round: the blue cube behind the transform comes into sight.
    const Matrix4x4 behind =
        Matrix4x4::Scale(Vector3(1, 1, -1)) *
        Matrix4x4::TRS(Vector3(0.0f), engine::Quat::Euler(0, 180, 0), Vector3(1.0f)).Inverse();
    // The matrix undoes the turned camera's transform, then flips z because camera space looks
    // along -z. The blue cube at (0, 0, -5) goes to (0, 0, 5) and then to (0, 0, -5), which is in
    // front of the camera.
    camera->SetWorldToCameraMatrix(behind);
    image = Frame();
    EXPECT_EQ(image.Pixel(48, 32), BLUE);
    // Replacing the view must not write back to the transform, which still faces the red cube.
    EXPECT_EQ(camera->GetTransform().Forward(), Vector3(0, 0, 1));

    // An off-axis frustum shifts the picture sideways: the cube now lands left of centre, where the
    // replaced matrices say it does.
    camera->ResetWorldToCameraMatrix();
    // The window on the near plane runs from -0.1 to 0.5, so the view axis sits 0.1 / 0.6 of the
    // way across: 96 / 6 = pixel 16. Its size of 0.6 by 0.4 keeps the screen's aspect of 1.5. The
    // view had to be reset first, or the red cube would still be behind the camera.
    camera->SetProjectionMatrix(Matrix4x4::Frustum(-0.1f, 0.5f, -0.2f, 0.2f, 0.3f, 100.0f));
    image = Frame();
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_LT(s.x, 40.0f);
    EXPECT_NEAR(s.x, 96.0f * (0.1f / 0.6f), 0.5f);
    EXPECT_EQ(At(image, *camera, {0, 0, 4.5f}), RED);
    // The cube's front face reaches only about 5 pixels to either side of column 16, so column 80
    // is background.
    EXPECT_EQ(image.Pixel(80, 32), BLACK);

    // Given back, the automatic matrices follow the transform again.
    camera->ResetProjectionMatrix();
    // Turning the transform now has the effect that the replaced view had before: blue in the
    // middle shows that neither replacement is still in force.
    camera->GetTransform().SetRotation(engine::Quat::Euler(0, 180, 0));
    image = Frame();
    EXPECT_EQ(image.Pixel(48, 32), BLUE);
}

TEST_F(SceneRendererTest, ARenderTextureDrawnByOneCameraIsShownOnAQuadByAnother) {
    // The texture camera has the higher depth, yet draws first so the screen camera shows this frame's image.
    Camera* screen = BlackCamera("Main Camera", {0, 0, -3});
    // Stands 100 units to the side with its own cube, so the screen camera can see that cube only
    // by way of the texture. It is untagged, so that it does not compete to be the main camera.
    Camera* offscreen = BlackCamera("Texture Camera", {100, 0, -3}, Vector3(0.0f), "Untagged");
    offscreen->SetDepth(5);
    offscreen->SetBackgroundColor(Color(0, 1, 0, 1));
    auto texture = std::make_shared<engine::RenderTexture>(32, 32, 24);
    offscreen->SetTargetTexture(texture);
    Primitive(engine::PrimitiveType::Cube, {100, 0, 0}, Colored("Unlit/Color", {1, 0, 0, 1}), Vector3(0.5f));

    auto shown = std::make_shared<Material>("Unlit/Texture");
    // The material holds the same texture object the camera draws into, so nothing has to be
    // copied between the two.
    shown->SetMainTexture(texture);
    // Scaled by 2, the quad spans -1 to 1, so the point (-0.9, 0.9) checked below lies near a
    // corner of the texture, clear of the cube in its middle.
    Primitive(engine::PrimitiveType::Quad, {0, 0, 0}, shown, Vector3(2.0f));

    // 32 / 32 gives 1, where the screen would give 96 / 64 = 1.5. It holds before any frame has
    // been drawn.
    EXPECT_EQ(offscreen->Aspect(), 1.0f);  // from its target, not the screen
    const Image image = Frame();
    EXPECT_EQ(At(image, *screen, {0, 0, 0}), RED);       // the cube in the middle of the texture
    EXPECT_EQ(At(image, *screen, {-0.9f, 0.9f, 0}), GREEN);  // the texture camera's background
    EXPECT_EQ(image.Pixel(2, 2), BLACK);                 // the screen camera's own background
    EXPECT_EQ(Camera::Main(), screen);
}

TEST_F(SceneRendererTest, CamerasDrawInOrderOfDepthWithinTheirViewports) {
    Camera* back = BlackCamera("Back", {0, 0, -5});
    back->SetBackgroundColor(Color(0, 0, 1, 1));
    Camera* front = BlackCamera("Front", {0, 0, -5}, Vector3(0.0f), "Untagged");
    front->SetDepth(1);
    // Fractions of the screen: a left edge of 0.5 and a width of 0.5 give columns 48 to 95 of 96,
    // at full height.
    front->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    // Clearing depth but not colour leaves the back camera's blue in place, while the front
    // camera's bar is not hidden by depths left from the first pass.
    front->SetClearFlags(CameraClearFlags::Depth);
    back->SetDepth(0);
    Primitive(engine::PrimitiveType::Cube, {0, 0, 0}, Colored("Unlit/Color", {1, 0, 0, 1}), Vector3(10, 0.5f, 1));
    // Enabled after the front camera but lower in depth: still drawn first.
    Image image = Frame();
    EXPECT_EQ(image.Pixel(5, 5), BLUE);    // only the back camera cleared there
    EXPECT_EQ(image.Pixel(90, 5), BLUE);   // the front camera kept the colour, cleared depth only
    EXPECT_EQ(image.Pixel(20, 32), RED);
    // The front camera's narrower viewport squeezes the bar's centre to the middle of the right half.
    EXPECT_EQ(image.Pixel(72, 32), RED);
    EXPECT_EQ(front->PixelRectangle(), (engine::PixelRect{48, 0, 48, 64}));

    // Swapping depths: the full-screen camera clears over the half one.
    front->SetDepth(-1);
    front->SetClearFlags(CameraClearFlags::SolidColor);
    front->SetBackgroundColor(Color(0, 1, 0, 1));
    image = Frame();
    // Green here would mean that the half-width camera had still drawn last.
    EXPECT_EQ(image.Pixel(90, 5), BLUE);
}

TEST_F(SceneRendererTest, LightsAreComponentsThatCanBeSwitchedOff) {
    Camera* camera = BlackCamera("Main Camera", {0, 0, -4});
    engine::RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    auto white = Colored("Lit", {1, 1, 1, 1});
    // A black specular colour removes highlights, so that a side no light reaches shows the
    // ambient term alone.
    white->SetColor("_SpecColor", Color(0, 0, 0, 1));
    // Scaled by 2, the sphere has a radius of 1. The sample points (-0.7, 0, -0.7) and (0.7, 0,
    // -0.7) lie about 0.99 from its centre, practically on the surface, one on each side of the
    // half that faces the camera.
    Primitive(engine::PrimitiveType::Sphere, {0, 0, 0}, white, Vector3(2));
    SceneObject* sunObject = SceneObject::Create("Sun");
    sunObject->GetTransform().SetRotation(engine::Quat::Euler(0, 90, 0));  // travels towards +x
    auto* sun = sunObject->AddComponent<engine::Light>();

    Image image = Frame();
    const Image::Rgba litSide = At(image, *camera, {-0.7f, 0, -0.7f});
    const Image::Rgba darkSide = At(image, *camera, {0.7f, 0, -0.7f});
    EXPECT_GT(litSide.r, 150);
    // Ambient light of 0.2 on a white material gives 0.2 * 255 = 51 in each colour channel.
    EXPECT_TRUE(NearColor(darkSide, {51, 51, 51, 255}, 3));

    // Switches off the component and leaves its object active. The formerly lit side must drop to
    // the same ambient 51, and the sun stays off for the lamp checks that follow.
    sun->SetEnabled(false);
    image = Frame();
    EXPECT_TRUE(NearColor(At(image, *camera, {-0.7f, 0, -0.7f}), {51, 51, 51, 255}, 3));

    // A point light next to the dark side lights it; beyond its range it adds nothing.
    SceneObject* lampObject = SceneObject::Create("Lamp");
    lampObject->GetTransform().SetPosition({2, 0, -1});
    auto* lamp = lampObject->AddComponent<engine::Light>();
    lamp->SetType(engine::LightType::Point);
    // The lamp is about 1.33 from the sampled point: within this range of 4, but outside the 0.5
    // set further down.
    lamp->SetRange(4);
    image = Frame();
    EXPECT_GT(At(image, *camera, {0.7f, 0, -0.7f}).r, 100);
    lamp->SetRange(0.5f);
    image = Frame();
    EXPECT_TRUE(NearColor(At(image, *camera, {0.7f, 0, -0.7f}), {51, 51, 51, 255}, 3));
}

// One way of making a camera unable to render, with the explanation expected in the log.
struct DegenerateCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything. It is called
    // twice in each test and must break the camera both times.
    void (*breakIt)(Camera&);
    const char* reason;
};

class DegenerateCamera : public SceneRendererTest, public ::testing::WithParamInterface<DegenerateCase> {};

// The bad camera draws after the good one and covers the whole screen in red when it works. Green
// in the middle therefore means it drew nothing and also did not clear.
TEST_P(DegenerateCamera, DrawsNothingAndSaysSoOnceUntilItCanRenderAgain) {
    Camera* good = BlackCamera("Good", {0, 0, -5});
    good->SetBackgroundColor(Color(0, 1, 0, 1));
    Camera* bad = BlackCamera("Bad", {0, 0, -5}, Vector3(0.0f), "Untagged");
    bad->SetDepth(1);
    bad->SetBackgroundColor(Color(1, 0, 0, 1));
    GetParam().breakIt(*bad);

    // Three frames with the same fault, so that a message logged on every frame would be counted
    // three times below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame().Pixel(48, 32), GREEN);
    EXPECT_EQ(log.Count("Camera 'Bad' renders nothing"), 1) << log.All();
    EXPECT_EQ(log.Count(GetParam().reason), 1) << log.All();

    // Mended, it draws; broken again, it says so again.
    bad->SetNearClipPlane(0.3f);
    bad->SetFarClipPlane(100);
    bad->SetRect({0, 0, 1, 1});
    bad->ResetProjectionMatrix();
    bad->ResetWorldToCameraMatrix();
    EXPECT_EQ(Frame().Pixel(48, 32), RED);
    GetParam().breakIt(*bad);
    EXPECT_EQ(Frame().Pixel(48, 32), GREEN);
    // The count runs over the whole test: one from the first three frames and one after the
    // repair. The frame drawn properly in between is what allows the message to appear again.
    EXPECT_EQ(log.Count("Camera 'Bad' renders nothing"), 2) << log.All();
}

// Equal clip planes are tested as well as reversed ones, because they are the boundary of the same
// rule and give the same reason. The zero matrix stands for a view without an inverse.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateCamera,
    ::testing::Values(
        DegenerateCase{"NearBeyondFar", [](Camera& c) { c.SetNearClipPlane(10); c.SetFarClipPlane(5); },
                       "is not nearer than far clip plane"},
        DegenerateCase{"NearEqualsFar", [](Camera& c) { c.SetNearClipPlane(5); c.SetFarClipPlane(5); },
                       "is not nearer than far clip plane"},
        DegenerateCase{"ZeroAreaViewport", [](Camera& c) { c.SetRect({0.2f, 0.2f, 0.0f, 0.5f}); },
                       "viewport has no area"},
        DegenerateCase{"NonFiniteProjection",
                       [](Camera& c) {
                           Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
                           // Spoils one element of an otherwise valid projection, so the check has
                           // to find a single bad number.
                           p(0, 0) = std::numeric_limits<float>::quiet_NaN();
                           c.SetProjectionMatrix(p);
                       },
                       "not finite"},
        DegenerateCase{"SingularView", [](Camera& c) { c.SetWorldToCameraMatrix(Matrix4x4::Zero()); },
                       "cannot be inverted"}),
    [](const ::testing::TestParamInfo<DegenerateCase>& testInfo) { return testInfo.param.name; });

TEST_F(SceneRendererTest, QualityLevelsChangeTheRenderScale) {
    std::string error;
    // "default" is an index into the levels, so 1 starts at "High". Neither level mentions
    // anti-aliasing, and the exact colour counts below need edges without blended samples.
    ASSERT_TRUE(engine::QualitySettings::Current().Load(
        nlohmann::json::parse(R"({"levels": [{"name": "Low", "renderScale": 0.25},
                                             {"name": "High", "renderScale": 1}], "default": 1})"),
        error))
        << error;
    Camera* camera = BlackCamera("Main Camera", {0, 0, -5});
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
    // A sphere's outline: sharp at full scale, blocky and blended when a quarter-size frame is stretched.
    Primitive(engine::PrimitiveType::Sphere, {0, 0, 0}, Colored("Unlit/Color", {1, 0, 0, 1}), Vector3(3));

    // Counts pixels that are exactly neither the sphere's colour nor the background's. With an
    // unlit sphere on a plain background, only blending along the outline can produce them.
    auto mixedPixels = [](const Image& image) {
        int mixed = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const Image::Rgba p = image.Pixel(x, y);
                if (p != RED && p != BLUE) ++mixed;
            }
        }
        return mixed;
    };

    Image image = Frame();
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Width(), 96);
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Target(), nullptr);  // straight into the back buffer
    EXPECT_EQ(mixedPixels(image), 0);

    // Moves from index 1 to index 0, "Low". The next frame is drawn at 96 * 0.25 = 24 by 64 * 0.25
    // = 16 and then stretched to the screen.
    engine::QualitySettings::Current().DecreaseLevel();
    image = Frame();
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Width(), 24);
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Height(), 16);
    EXPECT_EQ(image.Width(), 96);  // the screen keeps its size
    EXPECT_EQ(image.Pixel(48, 32), RED);
    EXPECT_EQ(image.Pixel(2, 2), BLUE);
    // Stretching mixes red and blue around the outline. The limit is only a loose lower bound, as
    // the exact number depends on the filtering.
    EXPECT_GT(mixedPixels(image), 20);

    engine::QualitySettings::Current().IncreaseLevel();
    image = Frame();
    EXPECT_EQ(frames.Renderer().GetFrameTarget().Width(), 96);
    EXPECT_EQ(mixedPixels(image), 0);
}

TEST_F(SceneRendererTest, TheMainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    // Created first and enabled, but untagged: being the earliest camera does not make it the main
    // one.
    Camera* other = BlackCamera("Other", {0, 0, 0}, Vector3(0.0f), "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = BlackCamera("First", {0, 0, 0});
    Camera* second = BlackCamera("Second", {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object must rule a camera out just as disabling the component did for the
    // first one.
    second->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    // The untagged camera and the first one remain; the second is left out while its object is
    // inactive.
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    EXPECT_EQ(Camera::AllCameras()[0], other);
}

} // namespace
