// The gem registry and its buffers: what a rebuild packs (shared meshes, submeshes, renumbering),
// when it rebuilds (once per step, only on change, two managers), the planes of a mesh, the bounces of
// each quality level, a disabled manager, the record layout as the GPU holds it, the fallback on a device without structured buffers, and a gem traced
// by the gem shader (golden).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/scenes/gems/GemManager.h"
#include "app/scenes/gems/GemObject.h"
#include "app/scenes/gems/GemShader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/engine/render/HeadlessFrames.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Golden.h"

namespace {

using app::GemManager;
using app::GemObject;
using app::MeshObject;
using engine::SceneObject;
using engine::Vector3;

// A tetrahedron, and the same with a second submesh that must not be packed.
std::shared_ptr<engine::Mesh> Tetrahedron(bool withSecondSubmesh = false) {
    auto mesh = std::make_shared<engine::Mesh>("Tetrahedron");
    mesh->SetVertices({{0, 1, 0}, {-1, -1, -1}, {1, -1, -1}, {0, -1, 1}});
    if (withSecondSubmesh) {
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        mesh->SetTriangles({0, 1, 3, 1, 2, 3}, 1);
    } else {
        mesh->SetTriangles({0, 2, 1, 0, 3, 2, 0, 1, 3, 1, 2, 3});
    }
    mesh->RecalculateNormals();
    return mesh;
}

class GemManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GemManager::GemObjects().empty()) << "a gem of another test is still registered";
        std::string error;
        ASSERT_TRUE(frames.Start(test, screenSize, screenSize, error, backend)) << error;
        material = std::make_shared<engine::Material>(app::GemShader::NAME);
    }
    void TearDown() override { frames.Stop(); }

    SceneObject* Gem(const char* name, std::shared_ptr<engine::Mesh> mesh, Vector3 position,
                     std::shared_ptr<engine::Material> gemMaterial = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(gemMaterial ? gemMaterial : material);
        o->AddComponent<GemObject>();
        return o;
    }
    GemManager* Manager(const char* name = "Gem Manager") {
        return SceneObject::Create(name)->AddComponent<GemManager>();
    }
    static int MeshIndexOf(SceneObject* gem) {
        engine::MaterialPropertyBlock block;
        gem->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        EXPECT_TRUE(block.HasProperty("_MeshIndex"));
        return block.GetInt("_MeshIndex");
    }
    void Step(int n = 1) { test.Frames(n); }

    int screenSize = 48;
    // The packing and its rebuilds need no pixels; what reads the GPU's copy or the picture takes GLES.
    rendertest::HeadlessFrames::Backend backend = rendertest::HeadlessFrames::Backend::Null;
    testing_support::TestEngine test;
    rendertest::LogCapture log;
    rendertest::HeadlessFrames frames;
    std::shared_ptr<engine::Material> material;
};

TEST_F(GemManagerTest, NoGemsMeansNoBuffersAndNothingBound) {
    GemManager* manager = Manager();
    Step();
    EXPECT_EQ(manager->RebuildCount(), 1);  // the registry starts out wanting a build
    EXPECT_FALSE(manager->MeshObjectBuffer());
    EXPECT_FALSE(manager->FacetBuffer());
    EXPECT_FALSE(material->GetBuffer("_MeshObjects"));
}

TEST_F(GemManagerTest, GemsSharingAMeshArePackedTwiceWithRangesOfTheirOwn) {
    auto shared = Tetrahedron();
    SceneObject* a = Gem("A", shared, {-2, 0, 0});
    SceneObject* b = Gem("B", shared, {2, 0, 0});
    SceneObject* c = Gem("C", Tetrahedron(true), {0, 3, 0});
    GemManager* manager = Manager();
    Step();

    const auto& objects = GemManager::MeshObjects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(GemManager::Facets().size(), 10u);  // each gem's own, the shared mesh's twice
    EXPECT_EQ(objects[0].facetsOffset, 0);
    EXPECT_EQ(objects[0].facetsCount, 4);
    EXPECT_EQ(objects[1].facetsOffset, 4);
    EXPECT_EQ(objects[1].facetsCount, 4);
    EXPECT_EQ(objects[2].facetsOffset, 8);
    EXPECT_EQ(objects[2].facetsCount, 2) << "only the first submesh's triangles";
    for (const MeshObject& o : objects) EXPECT_EQ(o.foldsCount, 0);
    EXPECT_EQ(objects[1].localToWorldMatrix[3], glm::vec4(2, 0, 0, 1));
    EXPECT_EQ(objects[1].worldToLocalMatrix[3], glm::vec4(-2, 0, 0, 1)) << "the inverse, made once on the CPU";

    EXPECT_EQ(MeshIndexOf(a), 0);
    EXPECT_EQ(MeshIndexOf(b), 1);
    EXPECT_EQ(MeshIndexOf(c), 2);
    EXPECT_EQ(material->GetBuffer("_MeshObjects"), manager->MeshObjectBuffer());
    EXPECT_EQ(material->GetBuffer("_Facets"), manager->FacetBuffer());
    EXPECT_EQ(manager->MeshObjectBuffer()->Count(), 3);
    EXPECT_EQ(manager->MeshObjectBuffer()->Stride(), 144);
    EXPECT_EQ(manager->FacetBuffer()->Stride(), 16);
    EXPECT_EQ(manager->FacetBuffer()->Count(), 10);
}

// The planes a traced gem is made of: outward whatever the winding, each once however many triangles
// lie in it, a facet folded along a valley as a pair, and a mesh that is not convex said once.
TEST_F(GemManagerTest, FacetsAreTheOutwardPlanesOfTheMeshEachOnce) {
    // A cube of twelve triangles, half of them wound the other way: six planes at distance 1.
    auto cube = std::make_shared<engine::Mesh>("Cube");
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
    cube->SetVertices(corners);
    cube->SetTriangles({0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    // A roof whose two slopes meet in a valley: a box with its top quad folded down along its middle.
    auto valley = std::make_shared<engine::Mesh>("Valley");
    valley->SetVertices({{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1},
                         {0, 0.9f, -1}, {0, 0.9f, 1}});
    valley->SetTriangles({0, 1, 2, 0, 2, 3,  // bottom
                          4, 8, 9, 4, 9, 7, 8, 5, 6, 8, 6, 9,  // the two slopes of the top
                          0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5,  // the sides at x = -1 and 1
                          0, 1, 5, 0, 5, 8, 0, 8, 4, 3, 7, 6, 3, 6, 2, 3, 9, 7, 3, 2, 9, 2, 6, 9});
    // The cube with its top pushed deep in to a point: no set of planes and folds describes it.
    auto dented = std::make_shared<engine::Mesh>("Dented");
    std::vector<glm::vec3> dentedCorners = corners;
    dentedCorners.push_back({0, 0.2f, 0});
    dented->SetVertices(dentedCorners);
    dented->SetTriangles({0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1, 2, 3, 8, 3, 7, 8, 7, 6, 8, 6, 2, 8, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    Gem("Cube", cube, {0, 0, 0});
    Gem("Valley", valley, {4, 0, 0});
    Gem("Dented", dented, {8, 0, 0});
    Manager();
    Step(2);

    const auto& objects = GemManager::MeshObjects();
    const auto& facets = GemManager::Facets();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].facetsCount, 6);
    EXPECT_EQ(objects[0].foldsCount, 0);
    for (int f = 0; f < 6; ++f) {
        const glm::vec4 plane = facets[static_cast<std::size_t>(f)];
        EXPECT_NEAR(glm::length(glm::vec3(plane)), 1.0f, 1e-5f);
        EXPECT_NEAR(plane.w, 1.0f, 1e-5f) << "outward: the middle is behind every plane";
    }
    EXPECT_EQ(objects[1].foldsCount, 1) << "the valley's two slopes";
    const int foldAt = objects[1].facetsOffset + objects[1].facetsCount;
    for (int half = 0; half < 2; ++half) EXPECT_GT(facets[static_cast<std::size_t>(foldAt + half)].y, 0.99f);
    EXPECT_EQ(log.Count("GemManager: gem 'Dented' has a mesh that is not convex; it is traced as the solid its facet "
                        "planes enclose"),
              1)
        << log.All();
    EXPECT_EQ(log.Size(), 1u) << log.All();
}

TEST_F(GemManagerTest, RebuildsOncePerStepAfterChangesAndNeverWithout) {
    auto mesh = Tetrahedron();
    SceneObject* a = Gem("A", mesh, {-2, 0, 0});
    SceneObject* b = Gem("B", mesh, {2, 0, 0});
    SceneObject* c = Gem("C", mesh, {0, 2, 0});
    GemManager* manager = Manager();
    Step();
    ASSERT_EQ(manager->RebuildCount(), 1);
    const auto objectBuffer = manager->MeshObjectBuffer();

    Step(5);
    EXPECT_EQ(manager->RebuildCount(), 1) << "nothing changed";

    // Two moves and a gem switched off and on again, all before one step: one rebuild.
    a->GetTransform().SetPosition({-3, 0, 0});
    b->GetTransform().Rotate({0, 30, 0});
    c->GetComponent<GemObject>()->SetEnabled(false);
    c->GetComponent<GemObject>()->SetEnabled(true);
    EXPECT_TRUE(GemManager::NeedsRebuilding());
    Step();
    EXPECT_EQ(manager->RebuildCount(), 2);
    EXPECT_FALSE(GemManager::NeedsRebuilding());
    EXPECT_FALSE(a->GetTransform().HasChanged()) << "the manager clears what it has seen";
    // C went to the end of the registry; every gem was repacked with its matrix of now.
    EXPECT_EQ(MeshIndexOf(a), 0);
    EXPECT_EQ(MeshIndexOf(b), 1);
    EXPECT_EQ(MeshIndexOf(c), 2);
    EXPECT_EQ(GemManager::MeshObjects()[0].localToWorldMatrix[3], glm::vec4(-3, 0, 0, 1));
    EXPECT_EQ(manager->MeshObjectBuffer(), objectBuffer) << "same count and size: the buffer is kept";

    // Moving one gem rebuilds once, and a parent's move counts as the gem's.
    SceneObject* holder = SceneObject::Create("Holder");
    b->GetTransform().SetParent(&holder->GetTransform());
    Step();
    ASSERT_EQ(manager->RebuildCount(), 3);
    holder->GetTransform().SetPosition({0, -1, 0});
    Step(3);
    EXPECT_EQ(manager->RebuildCount(), 4);
    EXPECT_EQ(GemManager::MeshObjects()[1].localToWorldMatrix[3].y, -1.0f);

    // Disabling a gem renumbers those after it; the buffers shrink, so they are made anew.
    a->GetComponent<GemObject>()->SetEnabled(false);
    Step();
    EXPECT_EQ(GemManager::GemObjects().size(), 2u);
    EXPECT_EQ(MeshIndexOf(b), 0);
    EXPECT_EQ(MeshIndexOf(c), 1);
    EXPECT_NE(manager->MeshObjectBuffer(), objectBuffer);
    EXPECT_FALSE(objectBuffer->IsValid()) << "the old buffer was released";
    EXPECT_EQ(manager->MeshObjectBuffer()->Count(), 2);
}

TEST_F(GemManagerTest, ADisabledManagerHoldsNoBuffersAndBuildsAgainWhenBack) {
    SceneObject* a = Gem("A", Tetrahedron(), {0, 0, 0});
    GemManager* manager = Manager();
    Step();
    const auto facets = manager->FacetBuffer();
    ASSERT_TRUE(facets);

    manager->SetEnabled(false);
    EXPECT_FALSE(manager->MeshObjectBuffer());
    EXPECT_FALSE(manager->FacetBuffer());
    EXPECT_FALSE(facets->IsValid());
    a->GetTransform().SetPosition({1, 0, 0});
    Step(2);
    EXPECT_EQ(manager->RebuildCount(), 1) << "a disabled manager does not step";
    EXPECT_FALSE(manager->FacetBuffer());

    manager->SetEnabled(true);
    Step();
    EXPECT_EQ(manager->RebuildCount(), 2);
    ASSERT_TRUE(manager->FacetBuffer());
    EXPECT_EQ(GemManager::MeshObjects()[0].localToWorldMatrix[3], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material->GetBuffer("_Facets"), manager->FacetBuffer());
}

TEST_F(GemManagerTest, OfTwoManagersOnlyTheFirstToStepRebuilds) {
    SceneObject* a = Gem("A", Tetrahedron(), {0, 0, 0});
    GemManager* first = Manager("First");
    GemManager* second = Manager("Second");
    Step();
    a->GetTransform().SetPosition({0, 1, 0});
    Step();
    EXPECT_EQ(first->RebuildCount() + second->RebuildCount(), 2);
    EXPECT_EQ(first->RebuildCount(), 2);
    EXPECT_FALSE(second->MeshObjectBuffer()) << "the second never saw the flag set";
}

class GemManagerOnGpu : public GemManagerTest {
protected:
    GemManagerOnGpu() { backend = rendertest::HeadlessFrames::Backend::Gles; }
};

TEST_F(GemManagerOnGpu, TheGpuHoldsRecordsAndPlanesAsTheShaderReadsThem) {
    SceneObject* a = Gem("A", Tetrahedron(), {0, 0, 0});
    SceneObject* b = Gem("B", Tetrahedron(true), {1.5f, -2, 4});
    b->GetTransform().SetRotation(engine::Quat::Euler(10, 20, 30));
    b->GetTransform().SetLocalScale(Vector3(0.5f));
    GemManager* manager = Manager();
    Step();

    constexpr int RECORD = 144;
    std::vector<std::byte> bytes(2 * RECORD);
    ASSERT_TRUE(manager->MeshObjectBuffer()->ReadBack(bytes));
    for (int gem = 0; gem < 2; ++gem) {
        SCOPED_TRACE(gem);
        const std::byte* record = bytes.data() + gem * RECORD;
        const glm::mat4 expected = (gem == 0 ? a : b)->GetTransform().LocalToWorldMatrix().Glm();
        float words[32];
        std::memcpy(words, record, sizeof(words));
        glm::mat4 toWorld, toLocal;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                toWorld[column][row] = words[column * 4 + row];
                toLocal[column][row] = words[16 + column * 4 + row];
                EXPECT_FLOAT_EQ(toWorld[column][row], expected[column][row]);
            }
        }
        const glm::mat4 product = toLocal * toWorld;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(product[column][row], column == row ? 1.0f : 0.0f, 1e-5f);
        std::int32_t ints[3] = {};
        std::memcpy(ints, record + 128, sizeof(ints));
        EXPECT_EQ(ints[0], gem == 0 ? 0 : 4);
        EXPECT_EQ(ints[1], gem == 0 ? 4 : 2);
        EXPECT_EQ(ints[2], 0);
    }
    std::vector<glm::vec4> planes(6);
    ASSERT_TRUE(manager->FacetBuffer()->ReadBack(std::as_writable_bytes(std::span(planes))));
    EXPECT_EQ(std::vector<glm::vec4>(planes.begin() + 4, planes.end()),
              std::vector<glm::vec4>(GemManager::Facets().begin() + 4, GemManager::Facets().end()));
    // B's first triangle: the apex and the edge at z = -1, its plane facing away from the middle.
    EXPECT_NEAR(planes[4].z, -2.0f / std::sqrt(5.0f), 1e-5f);
    EXPECT_NEAR(planes[4].w, 1.0f / std::sqrt(5.0f), 1e-5f);
}

// The bounces each quality level traces, set per renderer and again when the level changes.
TEST_F(GemManagerTest, BouncesFollowTheQualityLevel) {
    SceneObject* a = Gem("A", Tetrahedron(), {0, 0, 0});
    Manager();
    auto bounces = [&] {
        engine::MaterialPropertyBlock block;
        a->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        return block.GetInt("_Bounces");
    };
    auto& quality = engine::QualitySettings::Current();
    const int top = quality.LevelCount() - 1;
    quality.SetQualityLevel(top);
    Step();
    EXPECT_EQ(bounces(), GemManager::BOUNCES_BY_LEVEL[2]);
    EXPECT_LE(bounces(), app::GemShader::MAX_BOUNCES);
    quality.SetQualityLevel(0);
    Step();
    EXPECT_EQ(bounces(), 1);
    quality.SetQualityLevel(top);
    Step();
    EXPECT_EQ(bounces(), GemManager::BOUNCES_BY_LEVEL[2]);
}

// A camera looking down at one brilliant under a light, with the gem shader or its fallback.
class GemSceneTest : public GemManagerTest {
protected:
    GemSceneTest() {
        screenSize = 96;
        backend = rendertest::HeadlessFrames::Backend::Gles;
    }
    void SetUp() override {
        GemManagerTest::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->GetTransform().SetPosition({0, 2.6f, -2.6f});
        eye->GetTransform().SetRotation(engine::Quat::Euler(45, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0.05f, 0.04f, 0.08f, 1));
        camera->SetFieldOfView(38);
        SceneObject* sun = SceneObject::Create("Light");
        sun->GetTransform().SetRotation(engine::Quat::Euler(50, -40, 0));
        sun->AddComponent<engine::Light>();
        std::string error;
        auto mesh = engine::ObjLoader::Load(std::string(PELLAR_SOURCE_DIR) + "/content/meshes/Gem.obj", error);
        ASSERT_TRUE(mesh) << error;
        material->SetColor("_Color", engine::Color(0.75f, 0.85f, 1.0f, 1));
        gem = Gem("Brilliant", mesh, {0, 0, 0});
        gem->GetTransform().SetRotation(engine::Quat::Euler(-12, 20, 0));
        Manager();
    }
    engine::Camera* camera = nullptr;
    SceneObject* gem = nullptr;
};

TEST_F(GemSceneTest, ATracedBrilliantMatchesTheGolden) {
    const engine::Image image = frames.Frame();
    EXPECT_EQ(log.Size(), 0u) << log.All();
    // Facets, fire and dark pavilion: many different colours where the gem is, none magenta.
    int bright = 0, dark = 0;
    for (int y = 24; y < 72; ++y) {
        for (int x = 24; x < 72; ++x) {
            const auto p = image.Pixel(x, y);
            ASSERT_FALSE(p.r > 200 && p.g < 60 && p.b > 200) << "the placeholder shader drew the gem";
            bright += p.r + p.g + p.b > 450;
            dark += p.r + p.g + p.b < 120;
        }
    }
    EXPECT_GT(bright, 10);
    EXPECT_GT(dark, 10);
    std::string message;
    EXPECT_TRUE(testing_support::MatchesGolden(image, std::string(PELLAR_SOURCE_DIR) + "/tests/app/scenes/golden/gem.png", 8,
                                             12, rendertest::FailurePrefix("gem"), message))
        << message;
}

TEST_F(GemSceneTest, WithoutStructuredBuffersTheGemIsLitByItsFallbackSaidOnce) {
    frames.Renderer().Device().DisableStorageBuffers();
    for (int i = 0; i < 3; ++i) {
        const engine::Image image = frames.Frame();
        const auto centre = image.Pixel(48, 48);
        EXPECT_FALSE(centre.r > 200 && centre.g < 60 && centre.b > 200) << "magenta placeholder";
        EXPECT_GT(centre.r + centre.g + centre.b, 60) << "the gem is not drawn";
    }
    EXPECT_EQ(log.Count("reads structured buffers, which this device does not have; drawing with 'Lit'"), 1)
        << log.All();
    EXPECT_EQ(log.Size(), 1u) << log.All();

    // So a gem material may set what the fallback draws with, as well as its own properties.
    auto declares = [](const char* shader, const char* property) {
        for (const auto& p : engine::ShaderLibrary::Properties(shader)) {
            if (p.name == property) return true;
        }
        return false;
    };
    EXPECT_TRUE(declares(app::GemShader::NAME, "_IOR"));
    EXPECT_TRUE(declares(app::GemShader::NAME, "_Shininess"));
    EXPECT_FALSE(declares(app::GemShader::NAME, "_BlurTex"));
}

}  // namespace
