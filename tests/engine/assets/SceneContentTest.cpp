// Scenes, templates and data assets loaded from JSON content through the build list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/ContentTestTypes.h"

using namespace engine;
using content_test::ContentMarker;
using content_test::ContentProbe;
using content_test::ProbeMode;
using content_test::TestRecord;
using content_test::TestShelf;

namespace {

// Gives the tests short ways to look into the loaded scene. A typical test writes its JSON with
// Write, lists the scene files with Build and loads one by its place in that list.
class SceneContent : public testing_support::ContentFixture {
protected:
    // Takes names joined by slashes from a root down, such as World/Pivot/Eye, and finds inactive
    // objects too. Gives null when nothing is at the path, so assert on it before using an object
    // that may be absent.
    SceneObject* At(const std::string& path) { return Scenes().FindObjectByPath(path); }
    ContentProbe* ProbeAt(const std::string& path) {
        SceneObject* o = At(path);
        return o ? o->GetComponent<ContentProbe>() : nullptr;
    }
};

TEST_F(SceneContent, NestedObjectsWithTheirTransformsFlagsAndFields) {
    // World's references are written before their targets: Eye and the marker sit in its children,
    // and Canvas is the next root. They can be set only once those objects exist, so a loader that
    // resolved them while reading would fail here.
    Write("scenes/World.json", R"({"objects": [
      {"name": "World", "tag": "Level", "layer": 3,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "ContentProbe", "fields": {
           "Count": 4, "Speed": 2.5, "Label": "top", "Flag": true, "Offset": [0, 1, 0],
           "Tint": "#FF800080", "Mode": "Wild", "Steps": [3, 1, 2],
           "Target": "World/Pivot/Eye",
           "Peer": {"object": "Canvas", "component": "ContentProbe"},
           "Marker": {"object": "World/Pivot", "component": "ContentMarker"}}}],
       "children": [
         {"name": "Pivot", "transform": {"position": [0, 0, 5]},
          "components": [{"type": "ContentMarker", "fields": {"Id": 9}},
                         {"type": "ContentProbe", "enabled": false}],
          "children": [{"name": "Eye", "active": false, "components": [{"type": "ContentProbe"}]}]}]},
      {"name": "Canvas", "components": [{"type": "ContentProbe", "fields": {"Tint": [0, 0.5, 1]}}]}
    ]})");
    Build(R"(["scenes/World.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    EXPECT_EQ(engine.Log().Count("scenes/World.json"), 0) << Logs();

    Scene* scene = Scenes().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "World");
    EXPECT_EQ(scene->BuildIndex(), 0);
    ASSERT_EQ(scene->Roots().size(), 2u);

    SceneObject* world = At("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->tag, "Level");
    EXPECT_EQ(world->layer, 3);
    EXPECT_EQ(world->GetScene(), scene);
    EXPECT_EQ(world->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(world->GetTransform().LocalScale(), Vector3(2, 2, 2));
    // Pivot sits 5 forward in World's frame: turned 90 degrees about y and scaled by 2 that is +10 x.
    Vector3 pivot = At("World/Pivot")->GetTransform().Position();
    // The scale applies first: 5 * 2 = 10 along z, which the turn carries to x, and World's
    // position then adds 1, giving 11. The turn goes through floating point, so these sums get a
    // tolerance while the local values above are compared exactly.
    EXPECT_NEAR(pivot.x, 11.0f, 1e-4f);
    EXPECT_NEAR(pivot.y, 2.0f, 1e-4f);
    EXPECT_NEAR(pivot.z, 3.0f, 1e-4f);

    ContentProbe* top = ProbeAt("World");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Count, 4);
    EXPECT_FLOAT_EQ(top->Speed, 2.5f);
    EXPECT_EQ(top->Label, "top");
    EXPECT_TRUE(top->Flag);
    EXPECT_EQ(top->Offset, Vector3(0, 1, 0));
    EXPECT_EQ(top->Tint.ToHex(), "#FF800080");
    EXPECT_EQ(top->Mode, ProbeMode::Wild);
    EXPECT_EQ(top->Steps, (std::vector<int>{3, 1, 2}));
    // Eye is inactive, yet a reference to it still resolves; a search limited to active objects
    // would leave Target empty.
    EXPECT_EQ(top->Target.Get(), At("World/Pivot/Eye"));
    EXPECT_EQ(top->Peer.Get(), ProbeAt("Canvas"));
    EXPECT_EQ(top->Marker.Get(), At("World/Pivot")->GetComponent<ContentMarker>());
    EXPECT_EQ(top->Marker->Id, 9);
    // Here the colour is a list of numbers from 0 to 1. The half becomes 0.5 * 255 = 127.5,
    // rounded to 128 or 80 in hex, and the alpha left out counts as 1, so FF.
    EXPECT_EQ(ProbeAt("Canvas")->Tint.ToHex(), "#0080FFFF");

    // The inactive child is there but asleep; the disabled behaviour awoke but stays off.
    SceneObject* eye = At("World/Pivot/Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->ActiveSelf());
    EXPECT_FALSE(eye->ActiveInHierarchy());
    EXPECT_TRUE(At("World/Pivot")->ActiveInHierarchy());
    EXPECT_FALSE(ProbeAt("World/Pivot")->IsEnabledSelf());
    EXPECT_EQ(engine.Log().Count("Awake Eye"), 0);
    EXPECT_EQ(engine.Log().Count("Awake World"), 1);
    EXPECT_EQ(engine.Log().Count("Awake Canvas"), 1);
}

// The text of a reference is the same in each copy of a template, but the objects are not, so the
// pointers must differ from copy to copy.
TEST_F(SceneContent, TemplateCopiesKeepTheirInnerReferencesAndSceneReferencesReachIntoThem) {
    // Paths inside a template start at the template's own root name. The copies have other names
    // in the scene, so Turret/Barrel is no path there: the reference has to follow the template's
    // objects into the copy and cannot be looked up again by its text.
    Write("templates/Turret.json", R"({"name": "Turret",
      "components": [{"type": "ContentProbe", "fields": {"Count": 1, "Target": "Turret/Barrel",
                                                         "Peer": {"object": "Turret/Barrel", "component": "ContentProbe"}}}],
      "children": [{"name": "Barrel", "transform": {"position": [0, 0, 1]},
                    "components": [{"type": "ContentProbe", "fields": {"Target": "Turret"}}]}]})");
    // A template made of copies of another template: references inside resolve in this file.
    Write("templates/Battery.json", R"({"name": "Battery",
      "components": [{"type": "ContentProbe", "fields": {"Target": "Battery/Left/Barrel"}}],
      "children": [{"template": "templates/Turret.json", "name": "Left", "transform": {"position": [-1, 0, 0]}},
                   {"template": "templates/Turret.json", "name": "Right", "transform": {"position": [1, 0, 0]}}]})");
    // Covers what a scene may change on a copy: name, transform and tag replace the template's,
    // while components and children are added to those it has. Battery gives no name and keeps the
    // template's, which the Spotter's path Battery/Right relies on.
    Write("scenes/Yard.json", R"({"objects": [
      {"template": "templates/Turret.json", "name": "Turret A", "transform": {"position": [5, 0, 0]}},
      {"template": "templates/Turret.json", "name": "Turret B", "tag": "Spare",
       "components": [{"type": "ContentMarker", "fields": {"Id": 2}}],
       "children": [{"name": "Flag"}]},
      {"template": "templates/Battery.json"},
      {"name": "Spotter", "components": [{"type": "ContentProbe", "fields": {
          "Target": "Turret A/Barrel", "Peer": {"object": "Battery/Right", "component": "ContentProbe"},
          "Marker": {"object": "Turret B", "component": "ContentMarker"}}}]}
    ]})");
    Build(R"(["scenes/Yard.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    EXPECT_EQ(engine.Log().Count("Yard.json"), 0) << Logs();
    EXPECT_EQ(engine.Log().Count("Turret.json"), 0) << Logs();

    for (const char* root : {"Turret A", "Turret B", "Battery/Left", "Battery/Right"}) {
        SCOPED_TRACE(root);
        std::string r = root;
        ContentProbe* turret = ProbeAt(r);
        ContentProbe* barrel = ProbeAt(r + "/Barrel");
        ASSERT_NE(turret, nullptr);
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(turret->Count, 1);
        // Each copy points at its own barrel, never at the template's or another copy's.
        EXPECT_EQ(turret->Target.Get(), At(r + "/Barrel"));
        EXPECT_EQ(turret->Peer.Get(), barrel);
        EXPECT_EQ(barrel->Target.Get(), At(r));
        EXPECT_TRUE(At(r)->ActiveInHierarchy());
    }
    EXPECT_EQ(At("Turret A")->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(At("Turret B")->tag, "Spare");
    EXPECT_NE(At("Turret B/Flag"), nullptr);
    EXPECT_EQ(At("Battery/Right")->GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(ProbeAt("Battery")->Target.Get(), At("Battery/Left/Barrel"));

    ContentProbe* spotter = ProbeAt("Spotter");
    EXPECT_EQ(spotter->Target.Get(), At("Turret A/Barrel"));
    EXPECT_EQ(spotter->Peer.Get(), ProbeAt("Battery/Right"));
    EXPECT_EQ(spotter->Marker->Id, 2);

    // The template loaded once and is shared; its own objects never woke.
    EXPECT_TRUE(AssetDatabase::Instance().IsLoaded("templates/Turret.json", typeid(SceneObject)));
    int templateAwakes = 0;
    // Compares whole lines, because "Awake Turret" is also the start of "Awake Turret A". Each
    // match adds 1, as the bool converts to int.
    for (const auto& line : engine.Log().Lines()) templateAwakes += line.text == "Awake Turret" || line.text == "Awake Battery";
    EXPECT_EQ(templateAwakes, 1);  // the Battery copy in the scene; the Turret template never
    EXPECT_EQ(engine.Log().Count("Awake Turret A"), 1);
    EXPECT_EQ(engine.Log().Count("Awake Left"), 1);
    // One barrel for each of the four turret copies; a fifth would mean that the template's own
    // barrel awoke.
    EXPECT_EQ(engine.Log().Count("Awake Barrel"), 4);
}

TEST_F(SceneContent, DataAssetsLoadOnceAndAreShared) {
    // Related repeats Second, which Next already names, and writes Third with an extra ./ in the
    // path. The checks below compare pointers, since equal titles would also pass with separate
    // copies.
    Write("data/First.json", R"({"type": "TestRecord", "fields": {
        "Title": "First", "Rank": 1, "Accent": "#102030", "Next": "data/Second.json",
        "Related": ["data/Second.json", "data/./Third.json"]}})");
    Write("data/Second.json", R"({"type": "TestRecord", "fields": {"Title": "Second", "Rank": 2}})");
    Write("data/Third.json", R"({"type": "TestRecord", "fields": {"Title": "Third"}})");
    Write("data/Shelf.json", R"({"type": "TestShelf", "fields": {"Label": "All",
        "Records": ["data/First.json", "data/Second.json", "data/Third.json"]}})");
    Write("scenes/Lobby.json", R"({"objects": [
      {"name": "A", "components": [{"type": "ContentProbe", "fields": {"Item": "data/First.json"}}]},
      {"name": "B", "components": [{"type": "ContentProbe", "fields": {"Item": "data/Second.json"}}]}
    ]})");
    Build(R"(["scenes/Lobby.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    EXPECT_EQ(engine.Log().Count("data/"), 0) << Logs();

    std::shared_ptr<const TestRecord> first = ProbeAt("A")->Item;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title, "First");
    EXPECT_EQ(first->Rank, 1);
    EXPECT_EQ(first->Accent.ToHex(), "#102030FF");
    ASSERT_NE(first->Next, nullptr);
    EXPECT_EQ(first->Next->Title, "Second");
    // One copy per file, whoever names it and however the path is written.
    EXPECT_EQ(first->Next.get(), ProbeAt("B")->Item.get());
    ASSERT_EQ(first->Related.size(), 2u);
    EXPECT_EQ(first->Related[0].get(), first->Next.get());
    EXPECT_EQ(first->Related[1]->Title, "Third");

    std::string error;
    // Loaded after the scene, so the three records are already in the database and the new shelf
    // must pick them up instead of making its own.
    auto shelf = AssetDatabase::Instance().Load<TestShelf>("data/Shelf.json", &error);
    ASSERT_NE(shelf, nullptr) << error;
    EXPECT_EQ(shelf->Label, "All");
    ASSERT_EQ(shelf->Records.size(), 3u);
    EXPECT_EQ(shelf->Records[0].get(), first.get());
    EXPECT_EQ(shelf->Records[2].get(), first->Related[1].get());
    // Asks again while shelf still holds the asset, so the database has to return the same
    // instance.
    EXPECT_EQ(AssetDatabase::Instance().Load<TestShelf>("data/Shelf.json").get(), shelf.get());
}

// ---- loading errors: each names the file and the JSON path, and the rest of the file loads ----

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Raw JSON text pasted into the scene as it is, so it need not be an object at all; one case
    // uses the number 42.
    const char* object;   // the first object of the scene, holding the fault
    const char* message;  // what the log line must hold after "FILE: "
    const char* faulty;   // path of the faulty object when it still loads, "" when it is left out
};

// SceneContent already brings the gtest base, so WithParamInterface is added alone; TestWithParam
// would bring in a second Test base and make the fixture ambiguous.
class SceneLoadErrors : public SceneContent, public ::testing::WithParamInterface<BrokenCase> {};

// Each case puts one fault in front of a healthy object. Good refers to its own child, so it shows
// that reading went on past the fault and that references were still resolved afterwards.
TEST_P(SceneLoadErrors, NameFileAndPathAndLoadTheRest) {
    const BrokenCase& c = GetParam();
    Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "ContentProbe"}]})");
    // A real asset of the wrong type: DataAssetOfAnotherType must fail on the type and not on a
    // missing file.
    Write("data/Shelf.json", R"({"type": "TestShelf", "fields": {}})");
    Write("scenes/Broken.json", std::string(R"({"objects": [)") + c.object + R"(,
      {"name": "Good", "components": [{"type": "ContentProbe", "fields": {"Count": 7, "Target": "Good/Child"}}],
       "children": [{"name": "Child"}]}]})");
    Build(R"(["scenes/Broken.json"])");
    EXPECT_TRUE(Scenes().LoadSceneNow(0));

    std::string expected = std::string("scenes/Broken.json: ") + c.message;
    // Exactly one: the fault must not be missed, nor be reported again if a later pass goes over
    // the same object.
    EXPECT_EQ(engine.Log().Count(expected), 1) << "want: " << expected << "\nlog:\n" << Logs();
    ContentProbe* good = ProbeAt("Good");
    ASSERT_NE(good, nullptr) << Logs();
    EXPECT_EQ(good->Count, 7);
    EXPECT_EQ(good->Target.Get(), At("Good/Child"));
    // An empty path marks the cases whose record is dropped altogether: a name with a slash and a
    // record that is not an object. In the others the object stays, even when its template is
    // missing.
    if (*c.faulty) {
        EXPECT_NE(At(c.faulty), nullptr) << Logs();
    }
}

// Each message is a path of keys and list indexes followed by the reason. NestedFault shows the
// path growing with depth, and a list element adds its own index, so the "x" in [1, "x", 3] is at
// Steps[1]. ReferenceToMissingComponent points at Good, which comes later in the file, so the
// complaint must be about the component and not about an unknown object.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadErrors,
    ::testing::Values(
        BrokenCase{"WrongValueType", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Count": "many"}}]})",
                   "objects[0].components[0].fields.Count: expected a whole number, got \"many\"", "Bad"},
        BrokenCase{"UnknownComponentType", R"({"name": "Bad", "components": [{"type": "Nope"}]})",
                   "objects[0].components[0].type: unknown component type \"Nope\"", "Bad"},
        BrokenCase{"UnknownField", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Colour": 1}}]})",
                   "objects[0].components[0].fields.Colour: ContentProbe has no field \"Colour\"", "Bad"},
        BrokenCase{"ReferenceToNoObject", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Target": "Bad/Missing"}}]})",
                   "objects[0].components[0].fields.Target: no object at \"Bad/Missing\" in this scene", "Bad"},
        BrokenCase{"ReferenceToMissingComponent",
                   R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Marker": "Good"}}]})",
                   "objects[0].components[0].fields.Marker: no ContentMarker component on \"Good\"", "Bad"},
        BrokenCase{"ReferenceOfBadShape", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Target": 5}}]})",
                   "objects[0].components[0].fields.Target: expected a hierarchy path", "Bad"},
        BrokenCase{"BadColour", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Tint": "#12345"}}]})",
                   "objects[0].components[0].fields.Tint: expected a colour", "Bad"},
        BrokenCase{"UnknownEnumName", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Mode": "Lazy"}}]})",
                   "objects[0].components[0].fields.Mode: expected one of Calm, Wild, got \"Lazy\"", "Bad"},
        BrokenCase{"BadListElement", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Steps": [1, "x", 3]}}]})",
                   "objects[0].components[0].fields.Steps[1]: expected a whole number, got \"x\"", "Bad"},
        BrokenCase{"MissingTemplate", R"({"template": "templates/Gone.json", "name": "Bad"})",
                   "objects[0].template: no template at \"templates/Gone.json\"", "Bad"},
        BrokenCase{"TemplatePathOutsideContent", R"({"template": "../secret.json", "name": "Bad"})",
                   "objects[0].template: no template at \"../secret.json\": a content path that leaves the content folder", "Bad"},
        BrokenCase{"MissingDataAsset", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Item": "data/None.json"}}]})",
                   "objects[0].components[0].fields.Item: no TestRecord asset at \"data/None.json\": no such file", "Bad"},
        BrokenCase{"DataAssetOfAnotherType",
                   R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"Item": "data/Shelf.json"}}]})",
                   "objects[0].components[0].fields.Item: no TestRecord asset at \"data/Shelf.json\"", "Bad"},
        BrokenCase{"BadTransform", R"({"name": "Bad", "transform": {"position": [1, 2]}})",
                   "objects[0].transform.position: expected an array of 3 numbers", "Bad"},
        BrokenCase{"MisspeltKey", R"({"name": "Bad", "childern": []})", "objects[0].childern: unknown key", "Bad"},
        BrokenCase{"NameWithSlash", R"({"name": "A/B"})", "objects[0].name: a name cannot hold \"/\"", ""},
        BrokenCase{"NotAnObjectRecord", R"(42)", "objects[0]: expected an object record", ""},
        BrokenCase{"NestedFault", R"({"name": "Bad", "children": [{"name": "Inner", "components": [{"type": "ContentProbe", "fields": {"Speed": true}}]}]})",
                   "objects[0].children[0].components[0].fields.Speed: expected a number, got true", "Bad/Inner"}),
    [](const ::testing::TestParamInfo<BrokenCase>& testInfo) { return std::string(testInfo.param.name); });

// Messages name the file that holds the fault, not the scene that led to it. Inside a template the
// path starts at components or children without objects[0], because the template file is itself
// one object record.
TEST_F(SceneContent, FaultsInsideTemplatesAndDataAssetsNameTheirOwnFile) {
    Write("templates/Cracked.json", R"({"name": "Cracked", "components": [{"type": "ContentProbe", "fields": {"Target": "Elsewhere"}}]})");
    Write("data/Odd.json", R"({"type": "TestRecord", "fields": {"Rank": 1.5, "Title": "Odd", "Colour": 3}})");
    // The two records name each other: the scene asks for Loop, Loop asks for Loop2, and Loop2
    // asks for Loop while that is still being loaded.
    Write("data/Loop.json", R"({"type": "TestRecord", "fields": {"Next": "data/Loop2.json"}})");
    Write("data/Loop2.json", R"({"type": "TestRecord", "fields": {"Next": "data/Loop.json"}})");
    Write("templates/Nest.json", R"({"name": "Nest", "children": [{"template": "templates/Nest.json", "name": "Egg"}]})");
    Write("scenes/Mixed.json", R"({"objects": [
      {"template": "templates/Cracked.json"},
      {"template": "templates/Nest.json"},
      {"name": "Reader", "components": [{"type": "ContentProbe", "fields": {"Item": "data/Odd.json"}}]},
      {"name": "Looper", "components": [{"type": "ContentProbe", "fields": {"Item": "data/Loop.json"}}]}
    ]})");
    Build(R"(["scenes/Mixed.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));

    EXPECT_TRUE(engine.Log().Contains("templates/Cracked.json: components[0].fields.Target: no object at \"Elsewhere\" in this template")) << Logs();
    EXPECT_NE(At("Cracked"), nullptr);
    // A template that holds itself stops at the first repeat: an empty object stands in its place.
    EXPECT_TRUE(engine.Log().Contains("templates/Nest.json: children[0].template: no template at \"templates/Nest.json\": a circular reference")) << Logs();
    ASSERT_NE(At("Nest/Egg"), nullptr);
    // Egg keeps the name its record gave it but gets nothing from the template; a child here would
    // mean one more round of nesting.
    EXPECT_TRUE(At("Nest/Egg")->Children().empty());
    // A bad field keeps its default; the record still loads with the rest.
    EXPECT_TRUE(engine.Log().Contains("data/Odd.json: fields.Rank: expected a whole number, got 1.5")) << Logs();
    EXPECT_TRUE(engine.Log().Contains("data/Odd.json: fields.Colour: TestRecord has no field \"Colour\"")) << Logs();
    ASSERT_NE(ProbeAt("Reader")->Item, nullptr);
    EXPECT_EQ(ProbeAt("Reader")->Item->Title, "Odd");
    EXPECT_EQ(ProbeAt("Reader")->Item->Rank, 0);
    // A cycle of records is cut where it closes, not followed for ever.
    EXPECT_TRUE(engine.Log().Contains("data/Loop2.json: fields.Next: no TestRecord asset at \"data/Loop.json\": a circular reference")) << Logs();
    auto loop = ProbeAt("Looper")->Item;
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->Next, nullptr);
    // Loop's link to Loop2 stands and only the link back is null. The cut also keeps two shared
    // pointers from holding each other alive.
    EXPECT_EQ(loop->Next->Next, nullptr);
}

TEST_F(SceneContent, UnusableFilesLogWhyAndLeaveAnEmptyScene) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "scenes/Bad.json: not valid JSON at line 2"},
        {"[1, 2]", "scenes/Bad.json: expected a scene {\"objects\": [...]}"},
        {"", "scenes/Bad.json: not valid JSON"},
        {"{\"objects\": {\"name\": \"A\"}}", "scenes/Bad.json: objects: expected a list of objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this an earlier round could satisfy a later one: the message expected for the
        // empty file is also the start of the one expected for the doubled comma.
        engine.Log().Clear();
        Write("scenes/Bad.json", c.text);
        // Missing.json is never written; it is listed so that index 1 exists and the load fails on
        // the file, not on the index.
        Build(R"(["scenes/Bad.json", "scenes/Missing.json"])");
        Scenes().LoadSceneNow(0);
        EXPECT_TRUE(engine.Log().Contains(c.message)) << Logs();
        ASSERT_NE(Scenes().GetActiveScene(), nullptr);
        EXPECT_EQ(Scenes().GetActiveScene()->Roots().size(), 0u);
    }
    engine.Log().Clear();
    EXPECT_FALSE(Scenes().LoadSceneNow(1));
    EXPECT_TRUE(engine.Log().Contains("scenes/Missing.json: the file does not exist")) << Logs();
}

// An entry that cannot be used keeps its slot with an empty path. If bad entries were dropped,
// Room would move from index 3 to 1 and a load by number would reach the wrong scene.
TEST_F(SceneContent, BuildListNamesScenesByFileAndKeepsIndexesOfBadEntries) {
    Write("build.json", R"({"scenes": ["scenes/Start.json", 7, "/etc/passwd", "scenes/Themes/Room.json", "other/Start.json"]})");
    ASSERT_TRUE(source.Load());
    ASSERT_EQ(source.BuildCount(), 5);
    EXPECT_EQ(source.BuildPath(0), "scenes/Start.json");
    EXPECT_EQ(source.BuildPath(1), "");
    EXPECT_EQ(source.BuildPath(2), "");
    EXPECT_EQ(source.BuildPath(3), "scenes/Themes/Room.json");
    EXPECT_TRUE(engine.Log().Contains("build.json: scenes[1]: expected the content path of a scene file")) << Logs();
    EXPECT_TRUE(engine.Log().Contains("build.json: scenes[2]: expected a scene path, got an absolute path")) << Logs();
    EXPECT_TRUE(engine.Log().Contains("build.json: scenes[4]: scene name \"Start\" is also build index 0")) << Logs();

    engine.Get().Scenes().SetSource(&source);
    // Three spellings find the same scene: the full path, the path without the leading scenes
    // folder, and the bare name. An unknown name gives -1, which no entry can have as its index.
    EXPECT_EQ(Scenes().GetBuildIndexByScenePath("scenes/Themes/Room.json"), 3);
    EXPECT_EQ(Scenes().GetBuildIndexByScenePath("Themes/Room.json"), 3);
    EXPECT_EQ(Scenes().GetBuildIndexByScenePath("Room"), 3);
    EXPECT_EQ(Scenes().GetBuildIndexByScenePath("Hall"), -1);

    // A string instead of a list spoils the whole file, so Load itself fails, while single bad
    // entries above were only logged.
    Write("build.json", R"({"scenes": "scenes/Start.json"})");
    EXPECT_FALSE(source.Load());
    EXPECT_TRUE(engine.Log().Contains("expected a build list")) << Logs();
}

// The search climbs from a start folder through its parents until it finds the content folder. The
// starts used here lie three, one and no levels below the repository root.
TEST(ContentRoot, FoundFromAFolderSeveralLevelsBelowTheRepository) {
    testing_support::TempFolder repo("pellar-root");
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(repo.Path()) / "content");
    fs::create_directories(fs::path(repo.Path()) / "build" / "plain" / "host");
    // The unnamed stream closes at the end of the statement, so the file is written out before the
    // search begins.
    std::ofstream(repo.File("content/build.json")) << R"({"scenes": []})";

    const std::string expected = (fs::path(repo.Path()) / "content").string();
    EXPECT_EQ(Content::FindRoot({repo.File("build/plain/host")}), expected);
    // An empty start yields no root, and the next one in the list is tried.
    EXPECT_EQ(Content::FindRoot({"", repo.File("build")}), expected);
    EXPECT_EQ(Content::FindRoot({repo.Path()}), expected);
}

}  // namespace
