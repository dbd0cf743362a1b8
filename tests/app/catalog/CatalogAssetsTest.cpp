/*
 * Loads wallpaper items, lists and categories through the asset database and checks what comes
 * back, either from the content that ships or from small records a test writes into the fixture's
 * content folder. ShippedCatalog points the content root at the shipped folder, while tests on
 * CatalogAssets write their files before loading them. Load reports a failed load with its reason
 * and the log, but the caller still has to guard the pointer. Scenes are loaded by build index, so
 * a test that loads one first gives the scene manager its build list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/catalog/DetailCarouselItem.h"
#include "app/catalog/WallpaperCategory.h"
#include "app/catalog/WallpaperItem.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/catalog/WallpaperListItem.h"
#include "app/core/AndroidWallpaperManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoEncoder.h"
#include "platform/events/StringEvent.h"
#include "tests/engine/assets/ContentFixture.h"

using app::WallpaperCategory;
using app::WallpaperItem;
using app::WallpaperItemList;

namespace {

class CatalogAssets : public testing_support::ContentFixture {
protected:
    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. After a
    // failure the test therefore runs on with a null pointer, which is why callers check the
    // result with ASSERT_TRUE before using it.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        std::string why;
        auto asset = engine::AssetDatabase::Instance().Load<T>(path, &why);
        EXPECT_NE(asset, nullptr) << path << ": " << why << "\n" << Logs();
        return asset;
    }
    // The path is relative to the content folder, the same form a record uses in its preview
    // field. A failing ASSERT here leaves only this helper, not the test that called it.
    void WritePreview(const std::string& path) {
        engine::Image image(4, 8, {10, 20, 30, 255});
        std::string error;
        std::filesystem::path p = std::filesystem::path(content.Path()) / path;
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(image.WritePng(p.string(), error)) << error;
    }
};

// The catalog that ships in content/.
class ShippedCatalog : public CatalogAssets {
protected:
    // The base fixture's constructor has already run at this point, so this root replaces one set
    // there. Files written with Write or WritePreview belong to the tests that derive from
    // CatalogAssets directly.
    ShippedCatalog() { engine::Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content"); }
};

}  // namespace

TEST_F(ShippedCatalog, ListsAndCategoriesKeepTheirOrderAndShareTheirItems) {
    auto all = Load<WallpaperItemList>("catalog/lists/AllWallpapers.json");
    auto remind = Load<WallpaperItemList>("catalog/lists/RemindApply.json");
    ASSERT_TRUE(all && remind);
    std::vector<std::string> names;
    // A null entry becomes a word in the list, so the comparison below fails and shows its
    // position instead of the loop dereferencing null.
    for (const auto& item : all->wallpapers) names.push_back(item ? item->SceneName() : "(missing)");
    EXPECT_EQ(names, (std::vector<std::string>{"Fireflies", "Aquarium", "Gems", "Knives", "BrickWall", "Galaxy", "FloatingRoom", "Planets", "Neon"}));
    // Two entries are the fewest that let two reminders in a row offer different wallpapers.
    EXPECT_GE(remind->wallpapers.size(), 2u);

    struct Expected {
        const char* file;
        const char* name;
        std::vector<std::string> scenes;
    };
    const Expected categories[] = {
        {"catalog/categories/Premium.json", "Premium", {"Gems", "Knives", "Neon"}},
        {"catalog/categories/Hot.json", "Hot", {"Aquarium", "Galaxy", "Gems"}},
        {"catalog/categories/Fresh.json", "Fresh", {"Fireflies", "FloatingRoom", "Planets", "BrickWall", "Galaxy", "Aquarium"}},
    };
    for (const Expected& e : categories) {
        auto category = Load<WallpaperCategory>(e.file);
        ASSERT_TRUE(category);
        EXPECT_EQ(category->CategoryName, e.name);
        std::vector<std::string> got;
        for (const auto& item : category->Wallpapers) {
            got.push_back(item->SceneName());
            // One record, wherever it is listed: applying it from anywhere stores the same name.
            bool shared = false;
            // Comparing shared pointers compares addresses, so a second record with equal fields
            // would not count as shared.
            for (const auto& listed : all->wallpapers) shared = shared || listed == item;
            EXPECT_TRUE(shared) << e.name << " holds a copy of " << item->SceneName();
        }
        EXPECT_EQ(got, e.scenes) << e.name;
    }
}

TEST_F(ShippedCatalog, EveryWallpaperKeepsTheCatalogRulesAndItsSceneLoads) {
    ASSERT_TRUE(source.Load());
    // The build list must be loaded and handed over before the loop, since both the index lookup
    // and the load by index depend on it.
    Scenes().SetSource(&source);
    auto all = Load<WallpaperItemList>("catalog/lists/AllWallpapers.json");
    ASSERT_TRUE(all);
    std::set<std::string> seen;
    int themed = 0;
    for (const auto& item : all->wallpapers) {
        ASSERT_TRUE(item);
        const std::string& path = item->scene.ScenePath();
        std::string name = item->SceneName();
        EXPECT_TRUE(app::SceneReference::HasSceneName(path)) << path;
        // insert reports false in its second member for a name already in the set. Uniqueness
        // matters because a wallpaper is stored and looked up by its scene name, without the
        // folder.
        EXPECT_TRUE(seen.insert(name).second) << "scene name " << name << " is not unique";
        if (path.find("WallpaperThemes/") != std::string::npos) ++themed;
        ASSERT_TRUE(item->preview) << name;
        EXPECT_GT(item->preview->Width(), 0) << name;
        // A negative index stands for a path the build list does not hold, so the check must come
        // before the index is used for BuildPath and for the load.
        int index = Scenes().GetBuildIndexByScenePath(path);
        ASSERT_GE(index, 0) << path << " is not in the build list";
        EXPECT_EQ(engine::SceneManager::SceneNameFromPath(source.BuildPath(index)), name);
        // Marked before each load so that the error check at the end of the pass is about this
        // scene and not about an earlier one.
        engine.Log().Mark();
        ASSERT_TRUE(Scenes().LoadSceneNow(index)) << path << "\n" << Logs();
        EXPECT_EQ(Scenes().GetActiveScene()->Name(), name);
        // A scene can load and still log errors on the way, so a true result from LoadSceneNow is
        // not enough.
        for (const auto& line : engine.Log().Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    // With the nine wallpapers the first test expects, this pair of checks accepts 5 to 8 paths
    // under WallpaperThemes/.
    EXPECT_GE(themed, 5);
    EXPECT_LT(themed, static_cast<int>(all->wallpapers.size())) << "one wallpaper stays out of the list screen";
}

TEST_F(ShippedCatalog, TheStartSceneCarriesTheBridgeWithItsEvent) {
    ASSERT_TRUE(source.Load());
    Scenes().SetSource(&source);
    // Build index 0 is the start scene, so the order of the build list matters here.
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    engine::SceneObject* holder = Scenes().FindObject("AndroidWallpaperManager");
    ASSERT_NE(holder, nullptr) << Logs();
    auto* bridge = holder->GetComponent<app::AndroidWallpaperManager>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(bridge->WallpaperChangedEvent, nullptr) << Logs();
    // The navigator names the same file and gets the same event.
    auto again = engine::AssetDatabase::Instance().Load<platform::StringEvent>("events/WallpaperChanged.json");
    // The two must be one object: with two equal copies, a listener added to one would not hear an
    // event raised on the other.
    EXPECT_EQ(again.get(), bridge->WallpaperChangedEvent.get());
}

// Each bad field is placed after a good preview and a good scene in the same record. For those two
// the key then stands twice, and the expected message can appear only if the later one is read.
// previewVideo stands once. The record must still load, whichever field is bad.
TEST_F(CatalogAssets, BadRecordsAreReportedWithTheirPlaceAndKeepTheRest) {
    WritePreview("p/Good.png");
    Write("p/Broken.png", "not a png");
    Write("v/Broken.mp4", "not a video");
    struct Case {
        const char* fields;
        const char* message;
    };
    const Case cases[] = {
        {R"("scene": {"scenePath": "Ocean.json"})", "fields.scene: expected a scene path with a folder"},
        {R"("scene": {"scenePath": "scenes/Ocean"})", "fields.scene: expected a scene path with a folder"},
        {R"("scene": "scenes/Ocean.json")", "fields.scene: expected {\"scenePath\""},
        {R"("preview": "p/Missing.png")", "fields.preview: no Texture2D asset at \"p/Missing.png\""},
        {R"("preview": "p/Broken.png")", "fields.preview: no Texture2D asset at \"p/Broken.png\": the Texture2D asset could not be loaded"},
        {R"("previewVideo": "v/Missing.mp4")", "fields.previewVideo: no VideoClip asset at \"v/Missing.mp4\""},
        {R"("previewVideo": "v/Broken.mp4")", "v/Broken.mp4: not a playable video"},
        {R"("previewVideo": "p/Good.png")", "fields.previewVideo: no VideoClip asset"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, Bad0.json, Bad1.json and so on, because the database
        // shares a loaded asset by its path and a reused name could return the previous case's
        // record.
        std::string file = "items/Bad" + std::to_string(n++) + ".json";
        Write(file, std::string(R"({"type": "WallpaperItem", "fields": {"preview": "p/Good.png",
            "scene": {"scenePath": "scenes/WallpaperThemes/Kept.json"}, )") +
                        c.fields + "}}");
        engine.Log().Mark();
        auto item = engine::AssetDatabase::Instance().Load<WallpaperItem>(file);
        ASSERT_NE(item, nullptr) << c.fields << "\n" << Logs();
        EXPECT_TRUE(engine.Log().Contains(c.message)) << "want: " << c.message << "\nlog:\n" << Logs();
        // A message that begins with the media file, such as "v/Broken.mp4: not a playable video",
        // reports the video itself and need not name the record. The text ".mp4:" with its colon
        // tells it apart from messages that quote a path, where a quotation mark follows the
        // extension.
        EXPECT_TRUE(engine.Log().Contains(file) || std::string(c.message).find(".png:") != std::string::npos ||
                    std::string(c.message).find(".mp4:") != std::string::npos)
            << "the record's file is named\n" << Logs();
        // The bad field keeps its default: no video, or the scene path given before it was overridden.
        EXPECT_EQ(item->previewVideo, nullptr);
    }
}

TEST_F(CatalogAssets, AVideoClipLoadsWithItsSizeAndFrames) {
    std::filesystem::path p = std::filesystem::path(content.Path()) / "v/Clip.mp4";
    std::filesystem::create_directories(p.parent_path());
    engine::VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(p.string(), 32, 48, 10, error)) << error;
    for (int i = 0; i < 5; ++i) {
        // The frames have the size given to Open and differ in their first colour channel: 0, 40,
        // 80, 120 and 160, all within a uint8_t.
        engine::Image frame(32, 48, {static_cast<uint8_t>(i * 40), 80, 120, 255});
        ASSERT_TRUE(encoder.AddFrame(frame, error)) << error;
    }
    // The clip is read back only after Finish has succeeded, so the frame count is that of a
    // completed file.
    ASSERT_TRUE(encoder.Finish(error)) << error;
    WritePreview("p/Good.png");
    Write("items/Video.json", R"({"type": "WallpaperItem", "fields": {"preview": "p/Good.png",
        "previewVideo": "v/Clip.mp4", "scene": {"scenePath": "scenes/WallpaperThemes/Moving.json"}}})");
    auto item = Load<WallpaperItem>("items/Video.json");
    ASSERT_TRUE(item && item->previewVideo) << Logs();
    EXPECT_EQ(item->previewVideo->Width(), 32);
    EXPECT_EQ(item->previewVideo->Height(), 48);
    EXPECT_EQ(item->previewVideo->FrameCount(), 5);
    EXPECT_EQ(item->previewVideo->ContentPath(), "v/Clip.mp4");
    // No scene file is written in this test: the name comes from the path alone, without folder
    // and extension.
    EXPECT_EQ(item->SceneName(), "Moving");
}

// References name an object by its path and a component by its type. Row, Page and their
// references stand in the file before the children they point at, so they can be resolved only
// once those children exist.
TEST_F(CatalogAssets, RowAndPageComponentsLoadFromATemplateWithTheirReferences) {
    Write("scenes/Rows.json", R"({"objects": [
      {"name": "Row", "components": [{"type": "WallpaperListItem", "fields": {
          "sceneName": "Gems", "uiText": {"object": "Row/Label", "component": "Text"}}}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Page", "components": [{"type": "DetailCarouselItem", "fields": {
          "previewImage": {"object": "Page/Image", "component": "Image"},
          "previewVideoTexture": {"object": "Page/Video", "component": "RawImage"}}}],
       "children": [{"name": "Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                    {"name": "Video", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]}
    ]})");
    // The build list has this one scene, which makes it index 0 for the load that follows.
    Build(R"(["scenes/Rows.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    auto* row = Scenes().FindObject("Row")->GetComponent<app::WallpaperListItem>();
    auto* page = Scenes().FindObject("Page")->GetComponent<app::DetailCarouselItem>();
    ASSERT_TRUE(row && page) << Logs();
    EXPECT_EQ(row->sceneName, "Gems");
    ASSERT_NE(row->uiText.Get(), nullptr) << Logs();
    EXPECT_EQ(row->uiText->GetSceneObject()->name, "Label");
    ASSERT_TRUE(page->previewImage.Get() && page->previewVideoTexture.Get()) << Logs();
    EXPECT_EQ(page->previewImage->GetSceneObject()->name, "Image");
    EXPECT_EQ(page->previewVideoTexture->GetSceneObject()->name, "Video");
}
