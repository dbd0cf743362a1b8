// docs/add-a-wallpaper.md followed as a person would, on a copy of the content: every file it says
// to write, every list it says to add to and every command it says to run, from the page itself. The
// wallpaper it yields must pass the check, render, stand in the catalog and open as a preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/catalog/WallpaperItemList.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/render/Image.h"
#include "host/cli/ContentCheck.h"
#include "tests/support/Command.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::ReadText;

struct Block {
    std::string language;
    std::map<std::string, std::string> attributes;  // file=PATH, append=PATH list=KEY.KEY
    std::string body;
};

std::vector<Block> Blocks(const std::string& page) {
    std::vector<Block> blocks;
    const std::regex fence("```(\\w+)([^\\n]*)\\n([\\s\\S]*?)```");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), fence); it != std::sregex_iterator(); ++it) {
        Block b{(*it)[1].str(), {}, (*it)[3].str()};
        std::istringstream words((*it)[2].str());
        for (std::string word; words >> word;) {
            const size_t eq = word.find('=');
            if (eq != std::string::npos) b.attributes[word.substr(0, eq)] = word.substr(eq + 1);
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

// Runs pellar in dir, as a person following the guide from that folder would.
int RunIn(const fs::path& dir, const std::string& pellarArgs, std::string& output) {
    const testing_support::CommandResult r = testing_support::RunPellar(pellarArgs, testing_support::CommandSettings().In(dir.string()).MergeErrors());
    output = r.out;
    return r.status;
}

TEST(AddAWallpaperGuide, FollowedOnACopyOfTheContentItYieldsAWallpaperTheCatalogOffers) {
    testing_support::TempFolder work("pellar-guide");
    const fs::path root = work.Path(), content = root / "content";
    fs::copy(std::string(PELLAR_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);

    const std::vector<Block> blocks = Blocks(ReadText(std::string(PELLAR_SOURCE_DIR) + "/docs/add-a-wallpaper.md"));
    int files = 0, appends = 0, commands = 0;
    for (const Block& b : blocks) {
        if (b.attributes.count("file")) {
            const fs::path file = content / b.attributes.at("file");
            fs::create_directories(file.parent_path());
            std::ofstream(file) << b.body;
            ++files;
        } else if (b.attributes.count("append")) {
            const fs::path file = content / b.attributes.at("append");
            json doc = json::parse(ReadText(file));
            json* list = &doc;
            std::istringstream keys(b.attributes.at("list"));
            for (std::string key; std::getline(keys, key, '.');) list = &(*list)[key];
            ASSERT_TRUE(list->is_array()) << b.attributes.at("append") << " has no list " << b.attributes.at("list");
            list->push_back(json::parse(b.body));
            std::ofstream(file) << doc.dump(2);
            ++appends;
        } else if (b.language == "sh") {
            std::istringstream lines(b.body);
            for (std::string line; std::getline(lines, line);) {
                if (line.empty()) continue;
                ASSERT_EQ(line.rfind("pellar ", 0), 0u) << "a step runs pellar: " << line;
                std::string output;
                EXPECT_EQ(RunIn(root, line.substr(7), output), 0) << line << "\n" << output;
                ++commands;
            }
        }
    }
    // The page's steps as written: the scene, its material, the item; the build list, the list and a
    // category; render, the preview and its colours, the check.
    EXPECT_EQ(files, 3);
    EXPECT_EQ(appends, 3);
    EXPECT_EQ(commands, 4);

    // What the steps made: a still that shows the scene (the lit planet in the middle, not the
    // background), and the preview with its colours.
    engine::Image still;
    std::string error;
    ASSERT_TRUE(still.LoadPng((root / "IceMoon.png").string(), error)) << error;
    const engine::Image::Rgba planet = still.Pixel(still.Width() / 2, still.Height() * 57 / 100);
    EXPECT_GT(planet.b, 120) << "the ice planet";
    EXPECT_TRUE(fs::exists(content / "catalog/previews/IceMoon.colors.json"));

    // The check's verdict in-process too, and the catalog's list offers the item under its name.
    const host::ContentCheck::Result check = host::ContentCheck::Run(content.string());
    EXPECT_TRUE(check.Passed()) << (check.faults.empty() ? "" : check.faults.front());
    {
        testing_support::TestEngine test;
        ASSERT_TRUE(engine::Content::SetRoot(content.string()));
        auto list = engine::AssetDatabase::Instance().Load<app::WallpaperItemList>("catalog/lists/AllWallpapers.json", &error);
        ASSERT_NE(list, nullptr) << error;
        EXPECT_TRUE(std::any_of(list->wallpapers.begin(), list->wallpapers.end(),
                                [](const auto& item) { return item && item->SceneName() == "IceMoon"; }));
    }

    // The phone's preview opens it by the stored name.
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "wpreview.dat", std::ios::binary) << app::WallpaperFileFormat::Encode(app::WallpaperFilePrefs{"IceMoon"});
    std::ofstream(root / "opens.scn") << "frames 2\nexpect scene IceMoon\n";
    std::string output;
    EXPECT_EQ(RunIn(root, "scenario opens.scn --mode preview --content content --data data", output), 0) << output;

    // The app counts the category with the new item in it and lists the item, which has no title,
    // under its scene name.
    std::ofstream(root / "lists.scn") << "frames 1\n"
                                         "expect text Canvas/ScreenHomeCategories/LayoutA/Fresh/Count/Label 7 wallpapers ›\n"
                                         "send WallpapersUI OpenScreenWallpapers\nframes 2\n"
                                         "expect text Canvas/ScreenWallpapers/List/Content/IceMoon/Name IceMoon\n";
    EXPECT_EQ(RunIn(root, "scenario lists.scn --mode none --content content --data data", output), 0) << output;
}

}  // namespace
