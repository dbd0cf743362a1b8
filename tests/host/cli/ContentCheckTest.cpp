// `pellar check`: the shipped content has no fault (so a broken scene, material or catalog record
// fails CI), and a damaged copy has each of its faults named with its file and JSON path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/cli/ContentCheck.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The damage below is done to a copy of this folder, not to the folder itself.
const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/content";

// Puts each fault on its own line in one string, so a test can search all of them at once and
// print them when it fails. No faults give an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(ContentCheck, TheShippedContentHasNoFault) {
    const host::ContentCheck::Result r = host::ContentCheck::Run(CONTENT);
    EXPECT_TRUE(r.Passed()) << Joined(r.faults);
    // Lower bounds, so that a run which walked little or nothing can't pass merely by finding no
    // fault.
    EXPECT_GE(r.scenes, 9);
    EXPECT_GT(r.files, 40);
}

// One way to spoil one content file, and the fault it must cause. A row uses either edit, for a
// file that stays valid JSON with a wrong value, or text, which replaces the whole file.
struct Damage {
    // Relative to the content folder.
    const char* file;
    // Changes the parsed file; null writes `text` instead of JSON.
    void (*edit)(json&);
    // Null in rows that have an edit, whose result is written instead.
    const char* text;
    const char* expected;  // a fault line contains this
};

// Each row spoils a different file, because all of them are applied to the same copy before a
// single check. The expected text normally starts with the file and the JSON path; the row for a
// repeated scene name leaves the file out and matches only the middle of the message. The first
// row's text is also looked for in the command's output, so it has to be one the command prints.
const Damage DAMAGES[] = {
    {"scenes/WallpaperThemes/Planets.json", [](json& d) { d["objects"][0]["components"][0]["fields"]["Sizee"] = 1; },
     nullptr, "scenes/WallpaperThemes/Planets.json: objects[0].components[0].fields.Sizee: ProjectionPlane has no field \"Sizee\" (did you mean \"Size\"?)"},
    {"scenes/WallpaperThemes/FloatingRoom.json", [](json& d) { d["objects"][0]["components"][0]["type"] = "ProjectionPlain"; },
     nullptr, "scenes/WallpaperThemes/FloatingRoom.json: objects[0].components[0].type: unknown component type \"ProjectionPlain\" (did you mean \"ProjectionPlane\"?); the component is left out"},
    {"materials/Planets/Moon.json", [](json& d) { d["properties"]["_Glossiness"] = 0.5; }, nullptr,
     "materials/Planets/Moon.json: properties._Glossiness: the shader \"Lit\" has no property \"_Glossiness\""},
    {"materials/Room/Coral.json", [](json& d) { d["properties"]["_Shinines"] = 0.5; }, nullptr,
     "materials/Room/Coral.json: properties._Shinines: the shader \"Lit\" has no property \"_Shinines\" (did you mean "
     "\"_Shininess\"?)"},
    {"materials/Room/Plum.json", [](json& d) { d["shader"] = "lit"; }, nullptr,
     "materials/Room/Plum.json: shader: no shader named \"lit\" (did you mean \"Lit\"?)"},
    {"materials/Room/Teal.json", nullptr, "{\"shader\": \"Lit\", \"properties\": {", "materials/Room/Teal.json: not valid JSON"},
    {"catalog/items/Neon.json", [](json& d) { d["fields"]["scene"]["scenePath"] = "scenes/Extras/Nope.json"; }, nullptr,
     "catalog/items/Neon.json: fields.scene.scenePath: \"scenes/Extras/Nope.json\" is not in build.json"},
    {"catalog/items/Gems.json", [](json& d) { d["fields"]["scene"]["scenePath"] = "scenes/WallpaperThemes/Planets.json"; },
     nullptr, "the scene name \"Planets\" is also the name of"},
    {"catalog/items/Aquarium.json", [](json& d) { d["fields"]["scene"]["scenePath"] = "Aquarium"; }, nullptr,
     "catalog/items/Aquarium.json: fields.scene: expected a scene path with a folder and a file name"},
    {"catalog/lists/RemindApply.json", [](json& d) { d["fields"]["wallpapers"] = json::array({d["fields"]["wallpapers"][0]}); },
     nullptr, "catalog/lists/RemindApply.json: fields.wallpapers: holds 1 wallpapers; a list needs at least 2"},
    {"catalog/items/Knives.json", [](json& d) { d["type"] = "WallpaperItm"; }, nullptr,
     "catalog/items/Knives.json: type: unknown data asset type \"WallpaperItm\" (did you mean \"WallpaperItem\"?)"},
    {"anim/Step.json", nullptr, "{\"name\": \"Step\", \"states\": [{\"name\": \"Idle\", \"length\": -1}]}",
     "anim/Step.json: states[0].length: expected a length above 0 seconds"},
    {"anim/Pulse.json", nullptr, "{\"name\": \"Pulse\", \"curves\": [{\"type\": \"Transform\", \"property\": \"size\", \"curve\": []}]}",
     "anim/Pulse.json: curves[0].property: a transform has no property \"size\""},
};

// Applies every row to one copy and checks it once, so a fault in one file must not keep the
// others from being reported. The same copy then goes through the command line, whose output is
// compared with the in-process result.
TEST(ContentCheck, NamesEveryFaultOfADamagedCopyWithItsFileAndPath) {
    testing_support::TempFolder temp("pellar-check");
    const fs::path copy = fs::path(temp.Path()) / "content";
    fs::copy(CONTENT, copy, fs::copy_options::recursive);
    for (const Damage& d : DAMAGES) {
        const fs::path file = copy / d.file;
        // A std::string can't be built from a null pointer, so a row without text starts out
        // empty.
        std::string text = d.text ? d.text : "";
        // An edit works on the file as shipped, so that file must exist in the content: parsing an
        // empty stream throws and ends the test.
        if (d.edit) {
            std::ifstream in(file);
            json doc = json::parse(in);
            d.edit(doc);
            text = doc.dump();
        }
        // A row with text may name a file in a folder the content doesn't have.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the check reads it.
        std::ofstream(file, std::ios::trunc) << text;
    }
    const host::ContentCheck::Result r = host::ContentCheck::Run(copy.string());
    const std::string faults = Joined(r.faults);
    // Looks for each expected text anywhere in the faults, so their order is free and further
    // faults caused by the same damage do no harm.
    for (const Damage& d : DAMAGES) EXPECT_NE(faults.find(d.expected), std::string::npos) << d.expected << "\nin\n" << faults;

    // The command says the same and fails.
    const testing_support::CommandResult printed =
        testing_support::RunPellar("check --content '" + copy.string() + "'", testing_support::CommandSettings().MergeErrors());
    // Faults in the content give exit status 1.
    EXPECT_EQ(printed.status, 1);
    const std::string& text = printed.out;
    EXPECT_NE(text.find(DAMAGES[0].expected), std::string::npos) << text;
    // The command must count as many faults as the in-process run: had that found 15, the output
    // would have to contain "15 faults".
    EXPECT_NE(text.find(std::to_string(r.faults.size()) + " faults"), std::string::npos) << text;
}

// Entries no run could read (a link that loops, leads nowhere or out, a pipe named like content) and
// the quality settings every run reads are faults of the content, each named, and the walk goes on.
TEST(ContentCheck, LinksPipesAndADamagedQualityFileAreFaultsAndTheWalkGoesOn) {
    testing_support::TempFolder temp("pellar-check-links");
    const fs::path root = fs::path(temp.Path()) / "content";
    fs::create_directories(root / "data");
    // Valid JSON with no scenes, so the build list itself is readable and the faults looked for
    // come from the other entries.
    std::ofstream(root / "build.json") << R"({"scenes": []})";
    // Cut off inside the array, so parsing fails.
    std::ofstream(root / "quality.json") << "{\"levels\": [";
    std::ofstream(root / "data/last.json") << "not json";  // after the others: the walk reaches it
    // A relative target is resolved from the link's own folder, so this link points to itself and
    // can't be followed.
    fs::create_symlink("loop.json", root / "loop.json");
    fs::create_symlink("missing.json", root / "x.json");
    // The target exists but lies outside the content folder, unlike the link above, whose target
    // doesn't exist.
    fs::create_symlink("/dev/zero", root / "zero.png");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so the check
    // must tell from the file's type that it is no regular file before it opens it.
    ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0600), 0);
    const host::ContentCheck::Result r = host::ContentCheck::Run(root.string());
    const std::string faults = Joined(r.faults);
    // For the last entry only the path is matched: any fault naming it proves that the walk got
    // that far.
    for (const char* expected : {"loop.json: a symbolic link that loops", "x.json: a symbolic link that leads to nothing",
                                 "zero.png: a symbolic link that leads out of the content folder",
                                 "pipe.json: is a pipe, not a regular file", "quality.json: not valid JSON",
                                 "data/last.json: "})
        EXPECT_NE(faults.find(expected), std::string::npos) << expected << "\nin\n" << faults;
}

}  // namespace
