// Materials, textures and meshes named by content path from component fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;

namespace {

// Holds one asset of each kind by shared pointer, so tests can compare addresses and see whether
// two users got the same object. Picture is declared as the base Texture, which makes the loader
// work out the concrete type from the file.
class ContentLook : public Component {
public:
    std::shared_ptr<Material> Look;
    std::shared_ptr<Texture> Picture;
    std::shared_ptr<const Mesh> Shape;
};

PELLAR_COMPONENT(ContentLook) {
    t.Field("Look", &ContentLook::Look);
    t.Field("Picture", &ContentLook::Picture);
    t.Field("Shape", &ContentLook::Shape);
}

class RenderAssets : public testing_support::ContentFixture {
protected:
    // The base constructor has already pointed the content root at the temporary folder, so files
    // written here are in place before any test body runs.
    RenderAssets() {
        Image image(2, 2, Image::Rgba{255, 0, 0, 255});
        std::string error;
        // WritePng gets a full path and does not pass through Write, which would have made the
        // folder.
        std::filesystem::create_directories(content.File("textures"));
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(image.WritePng(content.File("textures/red.png"), error)) << error;
        Write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    }
    // Returns null if the object or its component is missing.
    ContentLook* LookAt(const std::string& path) {
        SceneObject* o = Scenes().FindObjectByPath(path);
        return o ? o->GetComponent<ContentLook>() : nullptr;
    }
};

TEST_F(RenderAssets, MaterialsWithTheirPropertiesAndSharedTexturesAndMeshes) {
    // Covers the ways to write a value: a hex colour with alpha, a plain number, a texture path,
    // four numbers, and objects that say outright whether they hold a colour or a vector.
    Write("materials/Water.json", R"({"name": "Calm water", "shader": "Unlit/Texture", "queue": 3000, "properties": {
        "_Color": "#3080FFC0", "_Glossiness": 0.75, "_MainTex": "textures/red.png",
        "_MainTex_ST": [2, 2, 0.5, 0], "_Tint": {"color": [1, 0.5, 0]}, "_Dir": {"vector": [0, 1, 0]}}})");
    Write("scenes/Pool.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ContentLook", "fields": {
          "Look": "materials/Water.json", "Picture": "textures/red.png", "Shape": "meshes/tri.obj"}}]},
      {"name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/tri.obj"}},
                                   {"type": "MeshRenderer", "fields": {"materials": ["materials/Water.json"]}}]}
    ]})");
    Build(R"(["scenes/Pool.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    // The value forms all read; the three properties the shader lacks are named, and set all the same.
    EXPECT_EQ(engine.Log().Count("Water.json"), 3) << Logs();
    for (const char* p : {"_Glossiness", "_Tint", "_Dir"})
        EXPECT_EQ(engine.Log().Count("materials/Water.json: properties." + std::string(p) +
                                     ": the shader \"Unlit/Texture\" has no property"), 1) << Logs();

    ContentLook* a = LookAt("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Look, nullptr);
    Material& m = *a->Look;
    EXPECT_EQ(m.Name(), "Calm water");
    EXPECT_EQ(m.ShaderName(), "Unlit/Texture");
    EXPECT_EQ(m.RenderQueue(), 3000);
    EXPECT_NEAR(m.GetColor("_Color").b, 1.0f, 1e-6f);
    // The last two hex digits are alpha: C0 is 192, and 192 / 255 is about 0.753.
    EXPECT_NEAR(m.GetColor("_Color").a, 0xC0 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(2, 2));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
    // Missing parts are filled by kind: a colour of three numbers gets alpha 1, while a vector of
    // three gets 0 as its fourth.
    EXPECT_EQ(m.GetColor("_Tint"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m.GetVector("_Dir"), glm::vec4(0, 1, 0, 0));
    auto tex = std::dynamic_pointer_cast<Texture2D>(m.MainTexture());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->GetPixel(1, 1), (Image::Rgba{255, 0, 0, 255}));

    // One copy of each file: the material is shared (a change shows on every user), so are the
    // texture (through the material and a plain texture field) and the mesh.
    SceneObject* b = Scenes().FindObjectByPath("B");
    ASSERT_NE(b, nullptr);
    auto* renderer = b->GetComponent<MeshRenderer>();
    auto* filter = b->GetComponent<MeshFilter>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->SharedMaterial().get(), a->Look.get());
    // The field asked for a Texture and the material for its main texture, yet both must end at
    // one object.
    EXPECT_EQ(a->Picture.get(), m.MainTexture().get());
    ASSERT_NE(a->Shape, nullptr);
    EXPECT_EQ(a->Shape->VertexCount(), 3);
    EXPECT_EQ(filter->SharedMesh().get(), a->Shape.get());
    // The renderer holds no mesh field in the scene file. It draws what the MeshFilter on the same
    // object holds.
    EXPECT_EQ(renderer->RenderMesh(), filter->SharedMesh().get());
}

TEST_F(RenderAssets, BadMaterialsAndMissingFilesNameTheirPlace) {
    // Nearly every entry is wrong in its own way, with "_Ok" as the one good property to show that
    // loading goes on past the bad ones.
    Write("materials/Odd.json", R"({"shader": "NoSuchShader", "queue": 99999, "colour": 1, "properties": {
        "_Color": "#12", "_MainTex": "textures/none.png", "_V": [1], "_W": true, "_C": {"color": "blue"}, "_Ok": 2}})");
    // This file names no shader at all and is refused, while Odd.json names an unknown one and
    // still loads.
    Write("materials/Broken.json", R"({"properties": {}})");
    // The face refers to vertices 2 and 3, but the file defines only one.
    Write("meshes/bad.obj", "v 0 0 0\nf 1 2 3\n");
    Write("scenes/Pool.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ContentLook", "fields": {"Look": "materials/Odd.json"}}]},
      {"name": "B", "components": [{"type": "ContentLook", "fields": {"Look": "materials/Broken.json", "Shape": "meshes/bad.obj",
                                                                      "Picture": "meshes/tri.obj"}}]}
    ]})");
    Build(R"(["scenes/Pool.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    for (const char* line : {
             "materials/Odd.json: shader: no shader named \"NoSuchShader\"",
             "materials/Odd.json: queue: expected a render queue from -1 to 5000, got 99999",
             "materials/Odd.json: colour: unknown key",
             "materials/Odd.json: properties._Color: expected a colour",
             "materials/Odd.json: properties._MainTex: no Texture2D asset at \"textures/none.png\": no such file",
             "materials/Odd.json: properties._V: expected a vector of 2 to 4 numbers, got [1]",
             "materials/Odd.json: properties._W: expected a number, a colour",
             "materials/Odd.json: properties._C.color: expected a colour",
             "materials/Broken.json: expected a material",
             "scenes/Pool.json: objects[1].components[0].fields.Look: no Material asset at \"materials/Broken.json\"",
             "meshes/bad.obj: ",
             "scenes/Pool.json: objects[1].components[0].fields.Shape: no Mesh asset at \"meshes/bad.obj\"",
             "scenes/Pool.json: objects[1].components[0].fields.Picture: no Texture asset at \"meshes/tri.obj\": a Texture asset is read from .json, .png files, not \".obj\"",
         }) {
        EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
    }
    // The odd material still loads with what was good in it.
    ASSERT_NE(LookAt("A")->Look, nullptr);
    EXPECT_FLOAT_EQ(LookAt("A")->Look->GetFloat("_Ok"), 2.0f);
    EXPECT_FALSE(LookAt("A")->Look->HasProperty("_Color"));
    // A field whose asset cannot be loaded stays null, and its object is still created.
    EXPECT_EQ(LookAt("B")->Look, nullptr);
    EXPECT_EQ(LookAt("B")->Shape, nullptr);
}

TEST_F(RenderAssets, AClosedSceneGivesBackWhatOnlyItUsedAndKeepsWhatOthersHold) {
    Image blue(4, 4, Image::Rgba{0, 0, 255, 255}), green(2, 2, Image::Rgba{0, 255, 0, 255});
    std::string error;
    ASSERT_TRUE(blue.WritePng(content.File("textures/blue.png"), error)) << error;
    ASSERT_TRUE(green.WritePng(content.File("textures/green.png"), error)) << error;
    Write("materials/Sea.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": "textures/blue.png"}})");
    // A template whose copies hold a texture: the template goes with the scene, and then its texture.
    Write("templates/Buoy.json", R"({"name": "Buoy", "components": [{"type": "ContentLook", "fields": {
        "Picture": "textures/green.png"}}]})");
    Write("scenes/Home.json", R"({"objects": [{"name": "Keep", "components": [{"type": "ContentLook", "fields": {
        "Picture": "textures/red.png", "Shape": "meshes/tri.obj"}}]}]})");
    Write("scenes/Preview.json", R"({"objects": [
      {"name": "Water", "components": [{"type": "ContentLook", "fields": {
          "Look": "materials/Sea.json", "Shape": "meshes/tri.obj"}}]},
      {"template": "templates/Buoy.json"},
      {"name": "Broken", "components": [{"type": "ContentLook", "fields": {"Picture": "textures/none.png"}}]}]})");
    Build(R"(["scenes/Home.json", "scenes/Preview.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    AssetDatabase& assets = AssetDatabase::Instance();
    // The count with only Home open is the baseline that each round below must return to.
    const size_t home = assets.LoadedCount();
    EXPECT_EQ(home, 3u) << "the mesh, and the red texture as the Texture the field asks for and the Texture2D it is";

    // Repeats the cycle so that an asset left behind by one round, or one that fails to load
    // again, shows up in the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Opens Preview beside Home instead of replacing it. Its mesh is already loaded for Home,
        // so it adds nothing to the count.
        ASSERT_TRUE(Scenes().LoadSceneNow(1, true));
        EXPECT_EQ(assets.LoadedCount(), home + 5) << "the material, its texture, the template and its texture (twice)";
        // A weak pointer lets the test watch the texture without keeping it alive. The shared
        // pointer Load returns is gone at the end of the statement.
        std::weak_ptr<const Texture2D> sea = assets.Load<Texture2D>("textures/blue.png");
        std::weak_ptr<const Texture2D> buoy = assets.Load<Texture2D>("textures/green.png");
        ASSERT_FALSE(sea.expired());
        ASSERT_FALSE(buoy.expired());

        Scenes().UnloadSceneAsync(1);
        // The unload is asynchronous, so frames must run before the scene and its assets are gone.
        engine.Frames(2);
        ASSERT_EQ(Scenes().SceneCount(), 1);
        EXPECT_TRUE(sea.expired()) << "the preview's texture is gone, not only forgotten";
        EXPECT_TRUE(buoy.expired()) << "what only the template held goes with it";
        EXPECT_FALSE(assets.IsLoaded("materials/Sea.json", typeid(Material)));
        EXPECT_FALSE(assets.IsLoaded("templates/Buoy.json", typeid(SceneObject)));
        // What the open scene holds stays, the same object.
        EXPECT_EQ(assets.LoadedCount(), home);
        // The address is compared because a texture dropped and loaded again would have the same
        // pixels and the same count.
        EXPECT_EQ(assets.Load<Texture2D>("textures/red.png").get(), LookAt("Keep")->Picture.get());
    }
    // The missing file is named at each load of the scene that asks for it.
    EXPECT_EQ(engine.Log().Count("textures/none.png"), 3) << Logs();
}

}  // namespace
