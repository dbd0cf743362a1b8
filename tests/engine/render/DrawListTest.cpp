// The frame's plan without a device: which cameras render in which order, and what one camera
// draws in which order (layer and frustum culling, queues, distance, order of enabling).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/TestEngine.h"

using engine::Camera;
using engine::DrawList;
using engine::Material;
using engine::SceneObject;
using engine::Vector3;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    // The member initializers have already saved the old screen size when this body runs. A square
    // screen gives an aspect of 1, so the view is as wide as it is high.
    DrawListTest() { engine::Screen::SetSize(100, 100); }
    ~DrawListTest() override { engine::Screen::SetSize(savedWidth, savedHeight); }

    // An unrotated camera looks along +z, so from the default position an object at z = 0 is 10
    // units ahead.
    Camera* MakeCamera(const char* name, Vector3 position = Vector3(0, 0, -10)) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        return o->AddComponent<Camera>();
    }
    // Creation order matters to callers: it is the order of enabling, which settles ties in the
    // list. A null material is allowed and leaves the renderer without one.
    SceneObject* Cube(const char* name, Vector3 position, std::shared_ptr<Material> material, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->layer = layer;
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Cube));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    // Names of the objects drawn, in order.
    std::vector<std::string> Drawn(const Camera& camera) {
        // Build replaces the previous contents, so a test can change the camera and call this
        // again. The list is a member, which lets tests inspect its items after the names have
        // been returned.
        list.Build(camera, camera.WorldToCameraMatrix(), camera.ProjectionMatrix(), missing, nullptr);
        std::vector<std::string> names;
        for (const DrawList::Item& item : list.Items()) names.push_back(item.renderer->GetSceneObject()->name);
        return names;
    }

    // These come before the engine member and are set before the constructor body, so they hold
    // the size from before the fixture changed it. The destructor puts that size back.
    int savedWidth = engine::Screen::Width(), savedHeight = engine::Screen::Height();
    testing_support::TestEngine test;
    Material missing{engine::BuiltinShaders::MISSING};
    DrawList list;
};

// From z = -10, "Behind" is at the camera's back and "BeyondFar" is 2010 ahead, past the far plane
// at 1000. "Edge" follows "OtherLayer" although its z is smaller: its straight-line distance is
// about 11.7 against 11, so the order is not by depth along the view.
TEST_F(DrawListTest, CullsByLayerMaskAndFrustum) {
    Camera* camera = MakeCamera("Camera");
    auto lit = std::make_shared<Material>("Lit");
    Cube("Seen", {0, 0, 0}, lit);
    Cube("OtherLayer", {0, 0, 1}, lit, 5);
    Cube("Behind", {0, 0, -20}, lit);
    Cube("FarLeft", {-50, 0, 0}, lit);
    Cube("BeyondFar", {0, 0, 2000}, lit);
    Cube("Edge", {6.0f, 0, 0}, lit);  // half in view (the view is 5.8 wide each way there): kept
    EXPECT_EQ(Drawn(*camera), (std::vector<std::string>{"Seen", "OtherLayer", "Edge"})) << "every layer by default";

    // Layer n is bit n of the mask. This one clears bit 5 alone, which drops "OtherLayer" and
    // keeps the cubes on layer 0.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_EQ(Drawn(*camera), (std::vector<std::string>{"Seen", "Edge"}));

    camera->SetCullingMask(1 << 5);
    EXPECT_EQ(Drawn(*camera), (std::vector<std::string>{"OtherLayer"}));
}

// The queue decides first, so "Early" (1500) leads although it is the farthest at 30 units. Within
// the opaque queue 11 comes before 18, which lets near surfaces hide far ones early; blended
// objects run from 18 to 11, because each must blend over what lies behind it.
TEST_F(DrawListTest, OrdersByQueueOpaqueNearToFarBlendedFarToNear) {
    Camera* camera = MakeCamera("Camera");
    auto opaque = std::make_shared<Material>("Lit");
    auto blended = std::make_shared<Material>("Unlit/Transparent");  // the shader's queue: 3000
    auto early = std::make_shared<Material>("Lit");
    // The queue is set on this material alone; the other "Lit" material keeps its shader's queue.
    early->SetRenderQueue(1500);
    Cube("GlassNear", {0, 0, 1}, blended);
    Cube("SolidFar", {0, 0, 8}, opaque);
    Cube("GlassFar", {0, 0, 8}, blended);
    Cube("SolidNear", {0, 0, 1}, opaque);
    Cube("Early", {0, 0, 20}, early);
    Cube("SolidFarToo", {0, 0, 8}, opaque);  // ties keep the order of enabling
    EXPECT_EQ(Drawn(*camera), (std::vector<std::string>{"Early", "SolidNear", "SolidFar", "SolidFarToo", "GlassFar",
                                                         "GlassNear"}));
    EXPECT_EQ(list.Items().back().queue, engine::RenderState::QUEUE_TRANSPARENT);
}

TEST_F(DrawListTest, ASubmeshWithoutAMaterialDrawsThePlaceholder) {
    Camera* camera = MakeCamera("Camera");
    SceneObject* o = Cube("Bare", {0, 0, 0}, nullptr);
    // A fatal check, because the lines below index the first item and an empty list would be read
    // out of bounds.
    ASSERT_EQ(Drawn(*camera).size(), 1u);
    EXPECT_EQ(list.Items()[0].material, &missing);
    EXPECT_EQ(list.Items()[0].mesh, o->GetComponent<engine::MeshFilter>()->SharedMesh().get());
}

// "Mirror" has the highest depth and still comes first, since a texture must be filled before a
// screen camera can show it. The two cameras at depth -1 keep their order of creation, and depth 2
// comes last.
TEST_F(DrawListTest, OrdersCamerasTextureTargetsFirstThenByDepth) {
    Camera* screenLow = MakeCamera("ScreenLow");
    Camera* screenHigh = MakeCamera("ScreenHigh");
    Camera* screenTie = MakeCamera("ScreenTie");
    Camera* mirror = MakeCamera("Mirror");
    screenLow->SetDepth(-1);
    screenHigh->SetDepth(2);
    screenTie->SetDepth(-1);
    mirror->SetDepth(10);
    mirror->SetTargetTexture(std::make_shared<engine::RenderTexture>(32, 32));
    list.OrderCameras(Camera::AllCameras());
    EXPECT_EQ(list.Cameras(), (std::vector<Camera*>{mirror, screenLow, screenTie, screenHigh}));
}

}  // namespace
