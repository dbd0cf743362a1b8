// The spinning, orbiting and texture-scrolling components, stepped frame by frame at 60 frames a second against positions
// and axes worked out by hand.
#include <functional>

#include "app/scenes/space/AxisRotator.h"
#include "app/scenes/space/HeavenlyBody.h"
#include "app/scenes/motions/Rotate.h"
#include "app/scenes/motions/ScrollTex.h"
#include "app/scenes/motions/UVScroller_C.h"
#include "app/scenes/motions/daynight.h"
#include "app/scenes/motions/rotator.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "tests/app/runtime/RuntimeFixture.h"

namespace {

using engine::Quat;
using engine::Vector3;
using runtimetest::Near;

class MotionComponentsTest : public runtimetest::RuntimeFixture {};

struct Expect {
    int frames;  // total frames stepped when checked
    Vector3 position, forward, up;
};

struct Case {
    const char* name;
    std::function<engine::SceneObject*()> make;
    std::vector<Expect> expect;
};

TEST_F(MotionComponentsTest, FrameByFrameMatchesHandComputedValues) {
    const float s30 = 0.5f, c30 = 0.8660254f, s20 = 0.3420201f, c20 = 0.9396926f;
    const Case cases[] = {
        // Orbit of (2, 0.5, 0) at 30 degrees a second: y stays, (x, z) turns clockwise seen from above.
        {"Rotate orbits the world origin",
         [] {
             auto* o = engine::SceneObject::Create("moon");
             o->GetTransform().SetPosition({2, 0.5f, 0});
             o->GetTransform().SetRotation(Quat::Euler(10, 0, 0));
             o->AddComponent<app::Rotate>()->speed = 30;
             return o;
         },
         {{1, {2 * 0.99996192f, 0.5f, -2 * 0.00872654f}, {0, -0.1736482f, 0.9848078f}, {0, 0.9848078f, 0.1736482f}},
          {60, {2 * c30, 0.5f, -2 * s30}, {0, -0.1736482f, 0.9848078f}, {0, 0.9848078f, 0.1736482f}},
          {180, {0, 0.5f, -2}, {0, -0.1736482f, 0.9848078f}, {0, 0.9848078f, 0.1736482f}}}},
        // The default speed is one degree a second; a child orbits by its world position.
        {"Rotate default speed, child of a moved parent",
         [] {
             auto* parent = engine::SceneObject::Create("system");
             parent->GetTransform().SetPosition({0, 0, 4});
             auto* o = engine::SceneObject::Create("moon", parent);
             o->GetTransform().SetLocalPosition({0, 0, 0});
             o->AddComponent<app::Rotate>();
             return o;
         },
         {{60, {4 * 0.0174524f, 0, 4 * 0.9998477f}, {0, 0, 1}, {0, 1, 0}}}},
        // A body tilted 20 degrees forward turns about the world vertical by 10 degrees a second (default):
        // its pole swings round the vertical, its place stays.
        {"HeavenlyBody turns about the world up axis",
         [] {
             auto* o = engine::SceneObject::Create("planet");
             o->GetTransform().SetPosition({3, -1, 7});
             o->GetTransform().SetRotation(Quat::Euler(20, 0, 0));
             o->AddComponent<app::HeavenlyBody>();
             return o;
         },
         {{0, {3, -1, 7}, {0, -s20, c20}, {0, c20, s20}},
          {60, {3, -1, 7}, {c20 * 0.1736482f, -s20, c20 * 0.9848078f}, {s20 * 0.1736482f, c20, s20 * 0.9848078f}},
          {540, {3, -1, 7}, {c20, -s20, 0}, {s20, c20, 0}}}},
        // Tilted 30 degrees about z, spinning 45 degrees a second about its own pole: the pole stays put.
        {"AxisRotator spins about its own tilted pole",
         [] {
             auto* o = engine::SceneObject::Create("giant");
             o->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 30));
             auto* r = o->AddComponent<app::AxisRotator>();
             r->Axis = {0, 90, 0};
             r->smooth = 0.5f;
             return o;
         },
         {{60, {0, 0, 0}, {0.7071068f * c30, 0.7071068f * s30, 0.7071068f}, {-s30, c30, 0}},
          {120, {0, 0, 0}, {c30, s30, 0}, {-s30, c30, 0}}}},
        // Turned to face +x, then rolled 2 x 45 degrees a second about the world z axis: the forward
        // axis tips up (about its own forward it would not move at all).
        {"rotator turns about the world axes",
         [] {
             auto* o = engine::SceneObject::Create("ring");
             o->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
             auto* r = o->AddComponent<app::rotator>();
             r->speed = 2;
             r->direction = {0, 0, 45};
             return o;
         },
         {{30, {0, 0, 0}, {0.7071068f, 0.7071068f, 0}, {-0.7071068f, 0.7071068f, 0}}}},
        // A sun 10 units in front of the origin goes round the world right axis at -10 degrees a second
        // and faces the origin: after a second it is 10 degrees below, looking up at it.
        {"daynight orbits about the world right axis facing the origin",
         [] {
             auto* o = engine::SceneObject::Create("sun");
             o->GetTransform().SetPosition({0, 0, -10});
             o->AddComponent<app::daynight>();
             return o;
         },
         {{60, {0, -1.7364818f, -9.8480775f}, {0, 0.1736482f, 0.9848078f}, {0, 0.9848078f, -0.1736482f}},
          {480, {0, -9.8480775f, -1.7364818f}, {0, 0.9848078f, 0.1736482f}, {0, 0.1736482f, -0.9848078f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* o = c.make();
        int stepped = 0;
        for (const Expect& e : c.expect) {
            Step(e.frames - stepped);
            stepped = e.frames;
            SCOPED_TRACE(e.frames);
            const engine::Transform& t = o->GetTransform();
            EXPECT_TRUE(Near(t.Position(), e.position, 2e-4f));
            EXPECT_TRUE(Near(t.Forward(), e.forward, 2e-4f));
            EXPECT_TRUE(Near(t.Up(), e.up, 2e-4f));
        }
        engine::SceneObject::Destroy(o->GetTransform().Root()->GetSceneObject());
        Step();
    }
}

// Texture scrolling follows the seconds since start; each object scrolls its own copy of the material.
TEST_F(MotionComponentsTest, TexturesScrollWithTheTimeSinceStart) {
    auto shared = std::make_shared<engine::Material>("Lit");
    auto withRenderer = [&](const char* name) {
        auto* o = engine::SceneObject::Create(name);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
        return o;
    };
    auto* scroll = withRenderer("scroll");
    scroll->AddComponent<app::ScrollTex>();  // defaults 0.5, 0.5
    auto* main = withRenderer("uv main");
    auto* uv = main->AddComponent<app::UVScroller_C>();
    uv->scrollSpeed = 2;
    uv->MainoffsetX = 0.25f;
    uv->MainoffsetY = -1;
    auto* custom = withRenderer("uv custom");
    auto* uvc = custom->AddComponent<app::UVScroller_C>();
    uvc->MainoffsetX = 3;
    uvc->UseCustomTex = true;
    uvc->CustomTexName = "_DetailTex";

    auto offset = [](engine::SceneObject* o, const char* tex) {
        return o->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetTextureOffset(tex);
    };
    Step(90);
    // A fresh engine's clock starts at 0: 90 frames at 60 a second is 1.5 s.
    ASSERT_NEAR(engine::Time::TimeSinceStart(), 1.5, 1e-5);
    EXPECT_TRUE(Near(offset(scroll, "_MainTex"), {0.75f, 0.75f}));
    EXPECT_TRUE(Near(offset(main, "_MainTex"), {0.75f, -3.0f}));
    EXPECT_TRUE(Near(offset(custom, "_DetailTex"), {4.5f, 0}));
    EXPECT_TRUE(Near(offset(custom, "_MainTex"), {0, 0})) << "only the named texture scrolls";
    EXPECT_TRUE(Near(shared->GetTextureOffset("_MainTex"), {0, 0})) << "the shared material was changed";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MotionComponentsTest, AScrollerWithoutARendererSaysSoAndDoesNothing) {
    auto* o = engine::SceneObject::Create("bare");
    o->AddComponent<app::ScrollTex>();
    o->AddComponent<app::UVScroller_C>();
    Step(3);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("ScrollTex: the object has no renderer"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("UVScroller_C: the object has no renderer"), std::string::npos) << log.Lines()[1].text;
}

}  // namespace
