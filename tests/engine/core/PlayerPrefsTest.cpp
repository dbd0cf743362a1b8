/*
 * Checks that preferences pass from one engine to the next through prefs.json in the data folder,
 * and what happens when that file is damaged or cannot be written. The setters change only the
 * values in memory, and Save puts them on disk. A test therefore saves under one engine or writes
 * the file by hand, then starts an engine on the folder and reads back. Damaged content is looked
 * for beside the original, under a name ending in .corrupt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/FileUtil.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(PlayerPrefs, PersistAcrossTwoEnginesOnOneFolder) {
    // The folder is declared outside the inner scope, so it outlives the first engine and the
    // second finds the same file.
    testing_support::TempFolder folder;
    {
        testing_support::TestEngine t(folder.Path());
        EXPECT_FALSE(PlayerPrefs::HasKey("pref_wallpaper_changed_counter"));
        PlayerPrefs::SetInt("pref_wallpaper_changed_counter", 3);
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::SetString("name", "Ocean \xF0\x9F\x8C\x8A");
        PlayerPrefs::SetInt("gone", 1);
        PlayerPrefs::DeleteKey("gone");
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("unsaved", 9);  // never saved: lost with the process
    }
    testing_support::TestEngine t(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("pref_wallpaper_changed_counter"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ocean \xF0\x9F\x8C\x8A");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1) << "a key of another type reads as the default";
}

TEST(PlayerPrefs, SaveReplacesTheFileWholeAndLeavesNoTemporaries) {
    testing_support::TestEngine t;
    PlayerPrefs::SetString("k", std::string(10000, 'x'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("k", "short");
    ASSERT_TRUE(PlayerPrefs::Save());
    auto bytes = FileUtil::Read(PlayerPrefs::FilePath());
    ASSERT_TRUE(bytes);
    // The first save was 10000 characters long, so writing the short one in place without
    // truncating would leave a run of x behind.
    EXPECT_EQ(bytes->find("xxxx"), std::string::npos) << "no tail of the longer old file";
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(t.DataFolder())) files += e.is_regular_file();
    // The preference file is the only one expected; a leftover temporary would make it two.
    EXPECT_EQ(files, 1);
}

TEST(PlayerPrefs, FailedSaveKeepsTheOldFile) {
    testing_support::TestEngine t;
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    auto before = FileUtil::Read(PlayerPrefs::FilePath());
    // A directory where the temporary file goes makes the write fail, for any user.
    std::filesystem::create_directory(PlayerPrefs::FilePath() + ".tmp" + std::to_string(::getpid()));
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(FileUtil::Read(PlayerPrefs::FilePath()), before);
    EXPECT_TRUE(t.Log().Contains("Cannot save preferences"));
}

TEST(PlayerPrefs, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    // In order: an object cut short, text that is not JSON, a list at the top level, a value of
    // the wrong type, and an entry that is not an object.
    const char* bodies[] = {"{\"a\": {\"int\": 1}", "not json", "[1,2]", "{\"a\": {\"int\": \"x\"}}", "{\"a\": 5}"};
    for (const char* body : bodies) {
        testing_support::TempFolder folder;
        std::ofstream(folder.File("prefs.json")) << body;
        testing_support::TestEngine t(folder.Path());
        // The lookup comes before the log and the kept file are checked, so the preferences have
        // been read by then at the latest.
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << body;
        EXPECT_EQ(t.Log().Count("Preference file"), 1) << body;
        EXPECT_EQ(FileUtil::Read(folder.File("prefs.json.corrupt")), std::string(body));
        // Logged once only, and a save afterwards writes a fresh file without touching the kept one.
        PlayerPrefs::GetInt("b");
        PlayerPrefs::SetInt("b", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(t.Log().Count("Preference file"), 1);
        EXPECT_EQ(FileUtil::Read(folder.File("prefs.json.corrupt")), std::string(body));
    }
}

TEST(PlayerPrefs, SecondCorruptionDoesNotOverwriteTheFirstKeptFile) {
    testing_support::TempFolder folder;
    // With the first name taken, the next damaged file has to go to the name ending in .1.
    std::ofstream(folder.File("prefs.json.corrupt")) << "first";
    std::ofstream(folder.File("prefs.json")) << "second";
    testing_support::TestEngine t(folder.Path());
    PlayerPrefs::HasKey("x");
    EXPECT_EQ(FileUtil::Read(folder.File("prefs.json.corrupt")), std::string("first"));
    EXPECT_EQ(FileUtil::Read(folder.File("prefs.json.corrupt.1")), std::string("second"));
}

// A preference file is damaged, never lost: one past the read bound is kept aside like any other,
// one bad entry costs only itself, and a save never writes what the reader would refuse.
TEST(PlayerPrefs, PastTheBoundOrWithABadEntryTheFileIsKeptAsideAndTheGoodEntriesStay) {
    const std::string good = R"({"counter": {"int": 7}, "name": {"string": "Ocean"})";
    // The first body is valid JSON with blanks before its closing brace, so its size alone
    // condemns it and no value is read. The second holds one number too large for an int, which
    // costs that entry only.
    struct Case {
        std::string body;
        bool counterKept;
        std::string line;
    } cases[] = {
        {good.substr(0, good.size() - 1) + std::string(FileUtil::kMaxReadBytes, ' ') + "}", false,
         "is larger than 67108864 bytes; kept aside as "},
        {R"({"counter": {"int": 7}, "bad": {"int": 1e40}, "name": {"string": "Ocean"}})", true,
         "has a bad entry \"bad\"; the other 2 are kept, the file kept aside as "},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::ofstream(folder.File("prefs.json")) << c.body;
        testing_support::TestEngine t(folder.Path());
        // The fallback of -1 tells a lost counter from the stored 7.
        EXPECT_EQ(PlayerPrefs::GetInt("counter", -1), c.counterKept ? 7 : -1);
        EXPECT_EQ(PlayerPrefs::GetString("name"), c.counterKept ? "Ocean" : "");
        EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
        EXPECT_TRUE(t.Log().Contains(c.line)) << c.line;
        PlayerPrefs::SetInt("later", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Equal sizes show that the kept file was not cut at the read bound.
        EXPECT_EQ(std::filesystem::file_size(folder.File("prefs.json.corrupt")), c.body.size()) << "kept whole";
    }
    // A store the reader would refuse is not written over the last good file.
    testing_support::TempFolder folder;
    testing_support::TestEngine t(folder.Path());
    PlayerPrefs::SetInt("counter", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto before = FileUtil::Read(PlayerPrefs::FilePath());
    // The value alone is as long as the whole file may be, so with its key and punctuation the
    // text is certain to exceed the bound.
    PlayerPrefs::SetString("huge", std::string(FileUtil::kMaxReadBytes, 'x'));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(t.Log().Contains("a file may hold to be read back; it is left as it is"));
    EXPECT_EQ(FileUtil::Read(PlayerPrefs::FilePath()), before);
}
