// Content files written to hurt: nesting past the stack, numbers past their type, templates that
// multiply each other, files of one kind named where another is wanted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HierarchyBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/ContentTestTypes.h"

using namespace engine;
using content_test::ContentProbe;

namespace {

class HostileContent : public testing_support::ContentFixture {
protected:
    // Loads a one-scene build and returns how many objects the scene holds in all.
    size_t LoadScene(const std::string& text) {
        // Every call overwrites the same file, so the messages that tests look for can all begin
        // with "scenes/S.json".
        Write("scenes/S.json", text);
        Build(R"(["scenes/S.json"])");
        Scenes().LoadSceneNow(0);  // false for a file that cannot be read at all
        size_t n = 0;
        // Walks the tree with a list of its own instead of recursion, so a deep scene cannot
        // overflow the call stack of the test itself. Each object is pushed once, by its parent or
        // as a root, and counted when taken off.
        std::vector<const SceneObject*> open;
        // A file that could not be read may leave no active scene, which counts as 0 objects.
        if (!Scenes().GetActiveScene()) return 0;
        for (const auto& r : Scenes().GetActiveScene()->Roots()) open.push_back(r.get());
        while (!open.empty()) {
            const SceneObject* o = open.back();
            open.pop_back();
            ++n;
            for (const auto& c : o->Children()) open.push_back(c.get());
        }
        return n;
    }
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(HostileContent, DeepNestingIsRefusedAtTheFirstOffendingPathWithoutCrashing) {
    // The nesting sits in three places: in child objects, in a component field and in a transform.
    // Each message stops after the first few steps of the path, because the full path would run on
    // down to the level limit.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", 10000) + Repeat("]}", 10000) + "]}",
         "scenes/S.json: not valid JSON at objects[0].children[0].children[0]."},
        {R"({"objects": [{"name": "A", "components": [{"type": "ContentProbe", "fields": {"Steps": )" +
             Repeat("[", 100000) + Repeat("]", 100000) + "}}]}]}",
         "scenes/S.json: not valid JSON at objects[0].components[0].fields.Steps[0][0]"},
        {R"({"objects": [{"name": "A", "transform": {"position": )" + Repeat("[", 5000) + Repeat("]", 5000) + "}}]}",
         "scenes/S.json: not valid JSON at objects[0].transform.position[0]"},
    };
    for (const Case& c : cases) {
        // Without this, the "64 levels" line of an earlier case would satisfy the check for a
        // later one.
        engine.Log().Clear();
        // The whole file is refused, so even the well-formed outer objects are not created.
        EXPECT_EQ(LoadScene(c.text), 0u);
        EXPECT_TRUE(engine.Log().Contains(c.message)) << Logs().substr(0, 400);
        EXPECT_TRUE(engine.Log().Contains("nested deeper than 64 levels"));
    }
}

TEST_F(HostileContent, NumbersBeyondTheirTypeAreRefusedNotWrappedOrMadeInfinite) {
    // 1e39 and 3.5e38 fit a double but exceed the largest float, about 3.4e38, and would turn
    // infinite. 18446744073709551615 is 2^64 - 1, which would wrap to -1 in an int.
    LoadScene(R"({"objects": [
      {"name": "A", "transform": {"position": [1e39, 0, 0], "scale": [2, 2, 2]},
       "components": [{"type": "ContentProbe", "fields": {"Count": 99999999999, "Speed": -1e300, "Offset": [0, 3.5e38, 0],
                                                          "Steps": [1, 18446744073709551615]}}]}]})");
    const SceneObject* a = Scenes().FindObjectByPath("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    // The scale stands beside the refused position in the same transform and must still be
    // applied.
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
    const auto* probe = a->GetComponent<ContentProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Count, 0);
    // A refused number leaves the member's initial value, which for Speed is 1 and not 0.
    EXPECT_EQ(probe->Speed, 1.0f);
    EXPECT_EQ(probe->Offset, Vector3(0, 0, 0));
    // The first step, 1, was valid, but one bad element leaves out the whole list.
    EXPECT_TRUE(probe->Steps.empty());
    for (const char* line :
         {"objects[0].transform.position: expected an array of 3 numbers within the float range (±3.4e38), got [1e+39,0,0]",
          "fields.Count: expected a whole number from -2147483648 to 2147483647, got 99999999999",
          "fields.Speed: expected a number within the float range (±3.4e38), got -1e+300",
          "fields.Offset: expected an array of 3 numbers within the float range",
          "fields.Steps[1]: expected a whole number from -2147483648 to 2147483647, got 18446744073709551615"})
        EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
}

TEST_F(HostileContent, TemplatesThatMultiplyEachOtherStopAtTheObjectBound) {
    // Each template holds four copies of the one before: fifteen of them would be 4^14 objects.
    Write("templates/T0.json", R"({"name": "T0"})");
    for (int i = 1; i < 15; ++i) {
        const std::string prev = "templates/T" + std::to_string(i - 1) + ".json";
        std::string copies;
        // The separator goes before every copy but the first, since JSON allows no trailing comma.
        for (int k = 0; k < 4; ++k) copies += std::string(k ? ", " : "") + R"({"template": ")" + prev + "\"}";
        Write("templates/T" + std::to_string(i) + ".json", R"({"name": "T)" + std::to_string(i) + R"(", "children": [)" + copies + "]}");
    }
    // One line in the scene asks for 4^14 = 268,435,456 copies of T0 alone, so the bound has to
    // act while the tree is being built, not after it.
    const size_t objects = LoadScene(R"({"objects": [{"template": "templates/T14.json"}]})");
    EXPECT_LE(objects, HierarchyBuilder::kMaxObjects);
    // The lower bound shows that the objects under the limit are kept. Refusing the template
    // outright would also pass the upper bound.
    EXPECT_GT(objects, HierarchyBuilder::kMaxObjects / 4);
    EXPECT_TRUE(engine.Log().Contains("would create more than 10000 objects; this object and the rest over the limit are left out"))
        << Logs().substr(0, 600);
}

TEST_F(HostileContent, AJsonFileThatIsNoRenderTextureIsNotTakenAsOne) {
    // A well-formed material, so only its kind is wrong. A texture property may name a .json file,
    // because render textures are written that way, and the extension alone cannot tell the two
    // apart.
    Write("materials/Other.json", R"({"shader": "Lit", "properties": {"_Color": "#FF0000"}})");
    Write("materials/M.json", R"({"shader": "Lit", "properties": {"_MainTex": "materials/Other.json", "_Glossiness": 1e39}})");
    std::string why;
    auto material = AssetDatabase::Instance().Load<Material>("materials/M.json", &why);
    ASSERT_NE(material, nullptr) << why;
    // Both bad properties are left out, while the material around them still loads.
    EXPECT_FALSE(material->HasProperty("_MainTex"));
    EXPECT_FALSE(material->HasProperty("_Glossiness"));
    EXPECT_TRUE(engine.Log().Contains("materials/Other.json: expected a render texture {\"width\": 256, \"height\": 256}; "
                                      "this file holds none of its keys"))
        << Logs();
    EXPECT_TRUE(engine.Log().Contains("expected a number within the float range (±3.4e38), got 1e+39")) << Logs();
}

TEST_F(HostileContent, EveryFileAContentFileNamesStaysInTheFolderAndIsARegularFileOfBoundedSize) {
    namespace fs = std::filesystem;
    const fs::path root = content.Path();
    // A second temporary folder beside the content root, holding files that would load if a link
    // to them were followed.
    testing_support::TempFolder outside("pellar-outside");
    std::ofstream(fs::path(outside.Path()) / "secret.mtl") << "newmtl stolen\nKd 1 0 0\n";
    std::ofstream(fs::path(outside.Path()) / "far.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    Write("meshes/good.mtl", "newmtl red\nKd 1 0 0\n");
    Write("meshes/inner/ok.obj", triangle);
    fs::create_symlink(fs::path(outside.Path()) / "secret.mtl", root / "meshes/secret.mtl");
    fs::create_symlink(fs::path(outside.Path()) / "far.obj", root / "meshes/far.obj");
    fs::create_symlink("inner/ok.obj", root / "meshes/near.obj");  // a link that stays inside is fine
    // /dev/zero never reaches an end, so reading it whole would not finish.
    fs::create_symlink("/dev/zero", root / "meshes/zero.obj");
    // Opening a pipe for reading normally waits until someone opens it for writing, and no one
    // does here. The file's kind must therefore be checked before it is opened, or the test would
    // stand still.
    ASSERT_EQ(::mkfifo((root / "meshes/pipe.mtl").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root / "meshes/pipe.obj").c_str(), 0600), 0);
    // A folder whose name ends like a mesh file, so the extension says nothing about what it is.
    fs::create_directories(root / "meshes/folder.obj");
    struct Case {
        std::string path, mtllib;  // mtllib empty: the file is there already
        std::string message;       // empty: loads
    } cases[] = {
        {"meshes/good.obj", "good.mtl", ""},
        {"meshes/near.obj", "", ""},
        {"meshes/up.obj", "../../../../dev/zero", "meshes/up.obj: mtllib \"../../../../dev/zero\": a content path that leaves the content folder"},
        {"meshes/etc.obj", "../../../etc/passwd", "meshes/etc.obj: mtllib \"../../../etc/passwd\": a content path that leaves the content folder"},
        {"meshes/abs.obj", "/etc/passwd", "meshes/abs.obj: mtllib \"/etc/passwd\": an absolute path"},
        {"meshes/link.obj", "secret.mtl", "meshes/link.obj: mtllib \"secret.mtl\": a symbolic link that leads out of the content folder"},
        {"meshes/fifo.obj", "pipe.mtl", "meshes/fifo.obj: mtllib \"pipe.mtl\": is a pipe, not a regular file"},
        {"meshes/far.obj", "", "a symbolic link that leads out of the content folder"},
        {"meshes/zero.obj", "", "a symbolic link that leads out of the content folder"},
        {"meshes/pipe.obj", "", "meshes/pipe.obj: is a pipe, not a regular file"},
        {"meshes/folder.obj", "", "meshes/folder.obj: is a folder, not a file"},
    };
    for (const Case& c : cases) {
        // Only the cases that name a material library get a mesh file written here. Its triangle
        // is valid, so the mtllib line is the one thing that can make the load fail.
        if (!c.mtllib.empty()) Write(c.path, "mtllib " + c.mtllib + "\nusemtl red\n" + triangle);
        engine.Log().Clear();
        std::string why;
        auto mesh = AssetDatabase::Instance().Load<Mesh>(c.path, &why);
        if (c.message.empty()) {
            EXPECT_NE(mesh, nullptr) << c.path << ": " << why << "\n" << Logs();
            continue;
        }
        EXPECT_EQ(mesh, nullptr) << c.path;
        // The reason may arrive in the log or in why, depending on whether the mesh file itself or
        // the library it names was refused, so either place counts.
        EXPECT_TRUE(engine.Log().Contains(c.message) || why.find(c.message) != std::string::npos)
            << c.path << ": " << why << "\n" << Logs();
    }
    // A texture is read through the same check.
    fs::create_directories(root / "textures");
    fs::create_symlink("/dev/zero", root / "textures/zero.png");
    std::string why;
    EXPECT_EQ(AssetDatabase::Instance().Load<Texture2D>("textures/zero.png", &why), nullptr);
    // Here why holds the bare reason without a path, so it is compared whole.
    EXPECT_EQ(why, "a symbolic link that leads out of the content folder");
}

TEST_F(HostileContent, AnEnumWrittenAsANumberIsCheckedAgainstItsValues) {
    struct Case {
        std::string value;
        // An out-of-range number is moved to the nearest valid value: 3 becomes 2, and the
        // smallest int becomes 0. The message names both the number and the value used.
        std::string message;  // empty: taken as it is
    } cases[] = {
        {"0", ""},
        {"3", "3 is past the limit, 0 to 2 (0 x, 1 y, 2 z); using 2"},  // would index past a vector
        {"-2147483648", "-2.14748e+09 is past the limit, 0 to 2 (0 x, 1 y, 2 z); using 0"},
    };
    for (const Case& c : cases) {
        engine.Log().Clear();
        LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "CurveShapeDeformer", "fields": {"DeformAxis": )" +
                  c.value + "}}]}]}");
        const std::string line = "scenes/S.json: objects[0].components[0].fields.DeformAxis: " + c.message;
        // With an empty message the line would hold only the path, so the accepted case checks
        // instead that the field is not mentioned at all.
        if (c.message.empty()) EXPECT_FALSE(engine.Log().Contains("DeformAxis")) << Logs();
        else EXPECT_TRUE(engine.Log().Contains(line)) << line << "\n" << Logs();
    }
}

}  // namespace
