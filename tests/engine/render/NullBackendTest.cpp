// What a frame asks of the device, read from the null backend's record: hidden and culled objects
// issue no draw, a frame draws each visible thing once, and a frame after nothing changed uploads
// nothing; what it lets go is deleted on the device, once.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

using engine::Material;
using engine::NullBackend;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Each test gets a started engine drawing 96 by 64 frames on the null backend, with one black
// camera at z = -6. Tests place cubes with Cube, run a frame and then read the backend's record
// through MeshDraws, DrawsAt and Totals.
class NullBackendTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body but not TearDown, so Stop also runs after a Start
    // that failed.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(frames.Start(test, 96, 64, error, rendertest::HeadlessFrames::Backend::Null)) << error;
        // Asked for after Start, which is told to use the null backend. The fixture keeps a plain
        // pointer and does not own it.
        backend = NullBackend::Current();
        ASSERT_NE(backend, nullptr);
        rendertest::BlackCamera("Main Camera", {0, 0, -6});
    }
    void TearDown() override { frames.Stop(); }

    // The material is shared, so several cubes may use one. The returned pointer stays usable
    // until the object is destroyed.
    SceneObject* Cube(Vector3 position, std::shared_ptr<Material> material) {
        SceneObject* o = SceneObject::Create("Cube");
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Cube));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    // The mesh draws of the last frame (not the full-screen copy of the frame onto the screen).
    std::vector<NullBackend::Draw> MeshDraws() const {
        std::vector<NullBackend::Draw> meshes;
        for (const NullBackend::Draw& d : backend->Draws()) {
            // A draw with vertex layout 0 is taken for the full-screen copy, so each cube counts
            // as one mesh draw.
            if (d.layout != 0) meshes.push_back(d);
        }
        return meshes;
    }
    // The mesh draws of the last frame whose object stands at position.
    int DrawsAt(glm::vec3 position) const {
        int n = 0;
        for (const NullBackend::Draw& d : MeshDraws()) {
            // Column 3 of the matrix holds the translation. Each axis must agree within 1e-4,
            // because positions have been through float arithmetic.
            if (glm::all(glm::lessThan(glm::abs(glm::vec3(d.objectToWorld[3]) - position), glm::vec3(1e-4f)))) ++n;
        }
        return n;
    }
    // The record is cleared before the frame, so what is read afterwards belongs to this frame
    // alone. The checks for zero uploads would see the first frame's uploads without it.
    void Frame() {
        backend->ClearRecord();
        test.Frames(1);
    }

    // Members are destroyed in reverse order, so frames, which was started on test, goes before
    // it.
    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
    NullBackend* backend = nullptr;
};

// Four cubes share one material and differ in position, so DrawsAt can tell which of them was
// drawn.
TEST_F(NullBackendTest, HiddenAndCulledObjectsIssueNoDraw) {
    auto red = rendertest::Colored("Unlit/Color", engine::Color(1, 0, 0, 1));
    Cube({0, 0, 0}, red);
    SceneObject* hidden = Cube({1.5f, 0, 0}, red);
    hidden->SetActive(false);
    Cube({0, 0, -20}, red);  // behind the camera
    SceneObject* disabled = Cube({-1.5f, 0, 0}, red);
    disabled->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(DrawsAt({0, 0, 0}), 1);
    EXPECT_EQ(DrawsAt({1.5f, 0, 0}), 0) << "an inactive object";
    EXPECT_EQ(DrawsAt({0, 0, -20}), 0) << "outside the frustum";
    EXPECT_EQ(DrawsAt({-1.5f, 0, 0}), 0) << "a disabled renderer";
    // The total catches a draw that stands at none of the four positions asked about above.
    ASSERT_EQ(MeshDraws().size(), 1u);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(MeshDraws()[0].indexCount, 36);
    EXPECT_EQ(MeshDraws()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_GE(backend->Totals().clears, 1);

    // The same object comes back without being made again, so the total rises from one to two.
    hidden->SetActive(true);
    Frame();
    EXPECT_EQ(DrawsAt({1.5f, 0, 0}), 1) << "shown again";
    EXPECT_EQ(MeshDraws().size(), 2u);
}

TEST_F(NullBackendTest, AFrameDrawsEachVisibleThingOnce) {
    // The count of 0 covers an empty scene, where the camera still renders but no mesh draw may
    // appear.
    for (const int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        std::vector<SceneObject*> cubes;
        for (int i = 0; i < count; ++i) {
            // The five cubes stand at x = -1, -0.5, 0, 0.5 and 1 with z from 0 to 4, so no two
            // share a position and DrawsAt must find one draw for each.
            cubes.push_back(Cube({static_cast<float>(i) * 0.5f - 1.0f, 0, static_cast<float>(i)},
                                 rendertest::Colored("Unlit/Color", engine::Color(0, 1, 0, 1))));
        }
        Frame();
        EXPECT_EQ(static_cast<int>(MeshDraws().size()), count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(DrawsAt({static_cast<float>(i) * 0.5f - 1.0f, 0, static_cast<float>(i)}), 1);
        // The rounds share one scene. A frame runs after the destruction so that the next round
        // starts empty; otherwise the round of five would also count the cube of the round before.
        for (SceneObject* c : cubes) engine::Object::Destroy(c);
        test.Frames(1);
    }
}

TEST_F(NullBackendTest, AFrameAfterNothingChangedUploadsNothing) {
    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    auto textured = std::make_shared<Material>("Unlit/Texture");
    textured->SetMainTexture(picture);
    Cube({0, 0, 0}, textured);
    Frame();
    ASSERT_EQ(MeshDraws().size(), 1u);
    // These are lower bounds, since other things may also go up in a first frame. The exact counts
    // come in the frames after it.
    EXPECT_GE(backend->Totals().textureUploads, 1) << "the texture goes up when first drawn";
    EXPECT_GE(backend->Totals().bufferWrites, 2) << "the cube's vertices and indices";
    EXPECT_EQ(MeshDraws()[0].texture0, picture->GlName());

    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(MeshDraws().size(), 1u);
        EXPECT_EQ(backend->Totals().textureUploads, 0) << "frame " << i;
        EXPECT_EQ(backend->Totals().bufferWrites, 0) << "frame " << i;
        EXPECT_EQ(backend->Totals().programsLinked, 0) << "frame " << i;
    }

    // The pixel is changed on the CPU side and Apply marks the end of the edit. The next frame
    // must upload once, and the one after it nothing.
    picture->SetPixel(0, 0, {255, 0, 0, 255});
    picture->Apply();
    Frame();
    EXPECT_EQ(backend->Totals().textureUploads, 1) << "a changed texture goes up once";
    Frame();
    EXPECT_EQ(backend->Totals().textureUploads, 0);
}

}  // namespace

TEST_F(NullBackendTest, ObjectsLetGoAreDeletedOnTheDeviceOnce) {
    test.Frames(1);
    // The baseline is taken after one frame, so what the renderer makes for itself is already live
    // and does not show up in the differences.
    const NullBackend::Live before = backend->LiveObjects();
    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    auto textured = std::make_shared<Material>("Unlit/Texture");
    textured->SetMainTexture(picture);
    SceneObject* cube = Cube({0, 0, 0}, textured);
    test.Frames(1);
    const NullBackend::Live drawn = backend->LiveObjects();
    EXPECT_EQ(drawn.textures, before.textures + 1);
    EXPECT_EQ(drawn.buffers, before.buffers + 2) << "the cube's vertices and indices";
    EXPECT_EQ(drawn.vertexLayouts, before.vertexLayouts + 1);

    // The cube, the material and the texture each have to be let go: the material was given the
    // picture, so dropping the local pointer alone need not free it.
    engine::Object::Destroy(cube);
    textured.reset();
    picture.reset();
    test.Frames(1);
    NullBackend::Live after = backend->LiveObjects();
    EXPECT_EQ(after.programs, before.programs + 1) << "a linked program is kept for the next material";
    // The one expected difference is levelled out, so that the comparison below can cover
    // everything else in Live at once.
    after.programs = before.programs;
    EXPECT_EQ(after, before) << after.ToString() << "\nbefore: " << before.ToString();
    EXPECT_EQ(backend->StrayDeletes(), 0);
    // The record's own check: a name deleted twice is counted, not taken as a fine delete.
    const engine::RenderBackend::Handle texture = backend->CreateTexture();
    backend->DeleteTexture(texture);
    backend->DeleteTexture(texture);
    // The first delete matches the create and is not counted; the second finds no live name, so
    // the count goes from 0 to 1.
    EXPECT_EQ(backend->StrayDeletes(), 1);
}
