// Render textures and primitive meshes named by content, as scene fields and materials load them
// through the asset database.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

using engine::Material;

// Writes small JSON and PNG files into a content folder, loads them through a scene or directly
// from the asset database, and checks the objects and log lines that result. The first test names
// one render texture from two places, a camera field and a material property, and expects a single
// shared object. The other two load faulty files, and separate a load that fails from one that
// succeeds with a complaint in the log. Files are written before anything asks for them.
class RenderTextureAssetsTest : public testing_support::ContentFixture {};

TEST_F(RenderTextureAssetsTest, ASceneSharesItsRenderTextureBetweenTheCameraAndTheMaterialShowingIt) {
    engine::Image png(4, 2, {10, 20, 30, 255});
    std::string error;
    std::filesystem::create_directories(content.File("textures"));
    ASSERT_TRUE(png.WritePng(content.File("textures/tile.png"), error)) << error;
    Write("rt/Mirror.json", R"({"width": 32, "height": 16, "depth": 16, "antiAliasing": 4})");
    Write("meshes/Quad.json", R"({"primitive": "Quad"})");
    // _MainTex_ST holds the scale first and the offset second: [2, 1, 0.5, 0] must come back as
    // scale (2, 1) and offset (0.5, 0). The two textures are of different kinds, a render texture
    // and a PNG, named in the same way.
    Write("materials/Screen.json", R"({"shader": "Unlit/Texture",
        "properties": {"_MainTex": "rt/Mirror.json", "_MainTex_ST": [2, 1, 0.5, 0], "_Detail": "textures/tile.png"}})");
    Write("scenes/S.json", R"({"objects": [
        {"name": "Eye", "components": [{"type": "Camera", "fields": {"targetTexture": "rt/Mirror.json"}}]},
        {"name": "Screen", "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Quad.json"}},
                                          {"type": "MeshRenderer", "fields": {"materials": ["materials/Screen.json"]}}]}]})");
    Build(R"(["scenes/S.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    // Checked before the objects are looked up, so that a load problem shows its log lines ahead
    // of any failure it causes below.
    EXPECT_EQ(engine.Log().Count("Error"), 0) << Logs();

    engine::SceneObject* eye = nullptr;
    engine::SceneObject* screen = nullptr;
    for (const auto& root : Scenes().GetActiveScene()->Roots()) {
        if (root->name == "Eye") eye = root.get();
        if (root->name == "Screen") screen = root.get();
    }
    // Stops the test here if either object is missing, since both pointers are dereferenced from
    // now on.
    ASSERT_TRUE(eye && screen);
    auto* camera = eye->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto& materials = screen->GetComponent<engine::MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 1u);
    const Material& m = *materials[0];
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(2.0f, 1.0f));
    // The camera draws into the very texture the material shows.
    ASSERT_NE(camera->TargetTexture(), nullptr);
    // Compares addresses, not contents: two textures loaded separately from the same file would
    // agree in every size below and still fail here.
    EXPECT_EQ(m.GetTexture("_MainTex").get(), camera->TargetTexture().get());
    EXPECT_EQ(camera->TargetTexture()->Width(), 32);
    EXPECT_EQ(camera->TargetTexture()->Height(), 16);
    EXPECT_EQ(camera->TargetTexture()->DepthBits(), 16);
    EXPECT_EQ(camera->TargetTexture()->AntiAliasing(), 4);
    ASSERT_NE(m.GetTexture("_Detail"), nullptr);
    // The PNG is 4 pixels wide and the mirror 32, so the width tells which file the property
    // received.
    EXPECT_EQ(m.GetTexture("_Detail")->Width(), 4);
    EXPECT_EQ(screen->GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 4);
}

TEST_F(RenderTextureAssetsTest, MeshesAndRenderTexturesRefuseBadFilesClearly) {
    struct Case {
        const char* file;
        const char* text;
        // Independent of message: rt/Huge.json loads and still has to log a complaint.
        bool loads;
        // Part of a log line to look for; an empty string skips the log check.
        const char* message;
    };
    const Case cases[] = {
        {"meshes/Sphere.json", R"({"primitive": "Sphere"})", true, ""},
        {"meshes/Blob.json", R"({"primitive": "Blob"})", false, "unknown primitive \"Blob\""},
        {"meshes/Empty.json", R"({})", false, "expected a mesh {\"primitive\""},
        {"meshes/Broken.json", R"({"primitive": )", false, "meshes/Broken.json"},
        {"rt/Huge.json", R"({"width": 100000, "height": 8, "antiAliasing": 3})", true, "width: expected a whole number from 1 to 8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        std::string why;
        // With a start of 0, rfind can match only at the beginning, so this is a prefix test.
        // "rt/Huge.json" fails it and is loaded as a RenderTexture.
        const bool mesh = std::string(c.file).rfind("meshes/", 0) == 0;
        auto asset = engine::AssetDatabase::Instance().Load(
            c.file, mesh ? std::type_index(typeid(engine::Mesh)) : std::type_index(typeid(engine::RenderTexture)), &why);
        EXPECT_EQ(asset != nullptr, c.loads) << why;
        if (*c.message) {
            EXPECT_GE(engine.Log().Count(c.message), 1) << Logs();
        }
    }
    // Bad fields are replaced one by one and do not sink the file: width 100000 is over 8192 and
    // becomes 256, antiAliasing 3 becomes 1, and the valid height of 8 is kept.
    auto rt = std::static_pointer_cast<engine::RenderTexture>(
        engine::AssetDatabase::Instance().Load("rt/Huge.json", typeid(engine::RenderTexture)));
    EXPECT_EQ(rt->Width(), 256);
    EXPECT_EQ(rt->Height(), 8);
    EXPECT_EQ(rt->AntiAliasing(), 1);
    // The file has been requested twice by now, so a count of one also shows that the second
    // request did not log again.
    EXPECT_EQ(engine.Log().Count("antiAliasing: expected 1, 2, 4 or 8 samples"), 1) << Logs();
}

// A bad reference costs the material only that property. The log line must name the material file,
// the property and the path not found, and the valid _Glossiness beside it must still be applied.
TEST_F(RenderTextureAssetsTest, AMaterialNamingAMissingRenderTextureSaysSoAndLeavesThePropertyUnset) {
    Write("materials/M.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": "rt/None.json", "_Glossiness": 0.5}})");
    auto m = engine::AssetDatabase::Instance().Load<Material>("materials/M.json");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine.Log().Count("materials/M.json: properties._MainTex: no RenderTexture asset at \"rt/None.json\""), 1)
        << Logs();
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.5f);
}

}  // namespace
