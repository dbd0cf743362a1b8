// A reflection probe drawn from inside a box of six coloured walls, seen in a mirror ball: each
// direction of the ball's surface shows the wall it faces.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenes/effects/SceneShaders.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vector3;

// Each test gets a 128 by 128 headless frame. Place builds the shapes, and At reads the pixel
// under a world position.
class ReflectionProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, 128, 128, error)) << error;
    }
    void TearDown() override { frames.Stop(); }

    SceneObject* Place(engine::PrimitiveType type, Vector3 at, Vector3 euler, Vector3 scale, std::shared_ptr<engine::Material> m,
                       int layer = 0) {
        SceneObject* o = SceneObject::Create("Shape");
        o->layer = layer;
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(engine::Quat::Euler(euler));
        o->GetTransform().SetLocalScale(scale);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(type));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(m));
        return o;
    }
    // An unlit material shows its own colour without lighting, so a wall's pixels can be compared
    // with the colour it was given.
    static std::shared_ptr<engine::Material> Flat(Color c) {
        auto m = std::make_shared<engine::Material>("Unlit/Color");
        m->SetMainColor(c);
        return m;
    }
    // Screen y counts up from the bottom and image rows count down from the top, so y = 0 becomes
    // row 127 of 128. The point must project inside the image.
    static Image::Rgba At(const Image& image, const engine::Camera& camera, Vector3 world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), image.Height() - 1 - static_cast<int>(s.y));
    }

    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
};

TEST_F(ReflectionProbeTest, TheMirrorShowsTheWallEachPartOfItFaces) {
    using engine::PrimitiveType;
    // The angles turn each quad towards the inside of the box. The order matters, because the
    // expected colours below are taken by index: +x, -x, +y, -y, +z, -z.
    struct Wall {
        Vector3 at, euler;
        Image::Rgba colour;
    } walls[] = {
        {{10, 0, 0}, {0, 90, 0}, {255, 0, 0, 255}},     {{-10, 0, 0}, {0, -90, 0}, {0, 255, 0, 255}},
        {{0, 10, 0}, {-90, 0, 0}, {0, 0, 255, 255}},    {{0, -10, 0}, {90, 0, 0}, {255, 255, 0, 255}},
        {{0, 0, 10}, {0, 0, 0}, {255, 0, 255, 255}},    {{0, 0, -10}, {0, 180, 0}, {0, 255, 255, 255}},
    };
    // Quads 20 wide at a distance of 10 from the centre meet at their edges, so the box has no
    // gaps.
    for (const Wall& w : walls)
        Place(PrimitiveType::Quad, w.at, w.euler, {20, 20, 1},
              Flat(Color(w.colour.r / 255.0f, w.colour.g / 255.0f, w.colour.b / 255.0f, 1)));
    auto mirror = std::make_shared<engine::Material>(app::SceneShaders::REFLECTIVE);
    mirror->SetFloat("_Reflectivity", 1.0f);
    // The ball sits on layer 2 so that the probe, which is at its centre, can leave it out.
    Place(PrimitiveType::Sphere, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}, mirror, 2);

    auto* probe = SceneObject::Create("Probe")->AddComponent<engine::ReflectionProbe>();
    // The mask has every bit set but bit 2.
    probe->cullingMask = ~(1 << 2);  // not the ball itself
    probe->materials = {mirror};
    SceneObject* eye = SceneObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->GetTransform().SetPosition({0, 0, -5});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(40);
    frames.Frame();
    ASSERT_TRUE(probe->RenderProbe());
    // A frame has already run, so a count of 1 shows that it did not render the probe by itself.
    EXPECT_EQ(probe->RenderCount(), 1);
    ASSERT_TRUE(probe->Texture());
    EXPECT_EQ(probe->Texture()->Width(), 3 * 128);
    // The mirror is judged in a new frame, drawn after the probe has its texture.
    const Image image = frames.Frame();

    // Facing the eye, the ball reflects the wall behind the eye (-z); turned 45 degrees right it
    // reflects +x, 45 degrees left -x, up +y, down -y.
    const float d = 0.7071f;
    // The points are also the normals of a ball of radius 1. Looking along (0, 0, 1) at the normal
    // (d, 0, -d), the reflection is (0, 0, 1) + 2d * (d, 0, -d) = (1, 0, 0), the +x wall. The real
    // view rays tilt slightly, but still end well inside the same wall.
    const struct {
        Vector3 point;
        Image::Rgba want;
        const char* name;
    } looks[] = {
        {{0, 0, -1}, walls[5].colour, "centre: behind the eye"},
        {{d, 0, -d}, walls[0].colour, "right: +x"},
        {{-d, 0, -d}, walls[1].colour, "left: -x"},
        {{0, d, -d}, walls[2].colour, "top: +y"},
        {{0, -d, -d}, walls[3].colour, "bottom: -y"},
    };
    // The tolerance is 40 for reflected colours and 8 for the wall seen directly. That last point,
    // (4, 4, 10), is clear of the ball: its ray crosses z = 0 at about (1.33, 1.33).
    for (const auto& l : looks) EXPECT_TRUE(rendertest::NearColor(At(image, *camera, l.point), l.want, 40)) << l.name;
    // Past the ball, the wall ahead (+z) as itself.
    EXPECT_TRUE(rendertest::NearColor(At(image, *camera, {4, 4, 10}), walls[4].colour, 8));
}

}  // namespace
