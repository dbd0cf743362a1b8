/*
 * Drives StorageHelper against a real temporary folder, where the two wallpaper names are encoded
 * files and the counter, profiling flag and ad click time are preferences. Tests compare both what
 * the helper reads back and the raw bytes or preference keys beneath it. The wallpaper reads have
 * three outcomes to keep apart: an empty name when there is no file, no value when the stored name
 * is null, and no value with a filled error when the file cannot be read or decoded. Failed and
 * concurrent writes must leave a whole file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileError.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/app/core/TempDataFolder.h"

using app::StorageHelper;
using app::WallpaperFileError;
using app::WallpaperFileFormat;
using app::WallpaperFilePrefs;
using engine::PlayerPrefs;

namespace {

class StorageHelperTest : public ::testing::Test {
protected:
    // Declared before the log sink, so the folder and the empty preferences are ready before
    // capturing starts and are torn down after it ends.
    testing_app::TempDataFolder data;
    engine::CaptureLogSink log;

    // An unreadable file gives a marker rather than an empty text, so it cannot be mistaken for a
    // file of zero bytes.
    std::string FileBytes(const char* name) { return engine::FileUtil::Read(data.File(name)).value_or("<missing>"); }
    void WriteFile(const char* name, const std::string& bytes) {
        std::ofstream(data.File(name), std::ios::binary) << bytes;
    }
    // What a later process (or the next run) sees: the stored file, not this process's memory.
    void ReloadPrefs() { PlayerPrefs::Unload(); }
};

}  // namespace

TEST_F(StorageHelperTest, NothingStoredReadsEmptyAndLogsFileNotFoundEachTime) {
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "");
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(), "");
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "");
    // One line per read: the missing file is looked for again on each call, and none of the reads
    // creates it.
    EXPECT_EQ(log.Count("File not found"), 3);
    EXPECT_FALSE(engine::FileUtil::Exists(data.File("wlive.dat")));
    EXPECT_FALSE(engine::FileUtil::Exists(data.File("wpreview.dat")));
}

TEST_F(StorageHelperTest, LiveAndPreviewLiveInTheirOwnFilesAsRecordStreams) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperPreview("Aquarium"));
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Ocean"));
    EXPECT_EQ(FileBytes("wpreview.dat"), WallpaperFileFormat::Encode(WallpaperFilePrefs{"Aquarium"}));
    EXPECT_EQ(FileBytes("wlive.dat"), WallpaperFileFormat::Encode(WallpaperFilePrefs{"Ocean"}));
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(), "Aquarium");
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "Ocean");
    EXPECT_EQ(StorageHelper::WallpaperFilePath("wlive.dat"), data.path + "/wlive.dat");
    EXPECT_FALSE(log.Contains("File not found"));
}

TEST_F(StorageHelperTest, AShorterNameReplacesTheWholeFile) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Aquarium"));
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Ocean"));
    // No tail of the longer stream is left behind.
    EXPECT_EQ(FileBytes("wlive.dat"), WallpaperFileFormat::Encode(WallpaperFilePrefs{"Ocean"}));
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "Ocean");
}

TEST_F(StorageHelperTest, TheEmptyNameIsATextOfLengthZero) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperPreview(""));
    // ReadWallpaperPreview also gives "" when there is no file, so only the decoded record can
    // show that an empty name was really stored.
    const std::optional<WallpaperFilePrefs> read = StorageHelper::ReadWallpaperPrefs("wpreview.dat");
    ASSERT_TRUE(read && read->name.has_value());
    EXPECT_EQ(*read->name, "");
    EXPECT_FALSE(log.Contains("File not found"));
}

TEST_F(StorageHelperTest, ANullMemberReadsAsNoNameNotTheEmptyOne) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperPrefs("wlive.dat", WallpaperFilePrefs{std::nullopt}));
    const std::optional<WallpaperFilePrefs> read = StorageHelper::ReadWallpaperPrefs("wlive.dat");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->name.has_value());
    // No value here, unlike the "" of a missing file: the file exists and says that there is no
    // name.
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), std::nullopt);
}

TEST_F(StorageHelperTest, ADamagedFileEndsTheReadWithItsPathAndOffsetAndStaysAsItIs) {
    // Keeps the first 60 bytes, so the stream starts properly and breaks off inside.
    std::string damaged = WallpaperFileFormat::Encode(WallpaperFilePrefs{"Ocean"}).substr(0, 60);
    WriteFile("wlive.dat", damaged);
    WallpaperFileError e;
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(&e), std::nullopt);
    EXPECT_FALSE(StorageHelper::ReadWallpaperPrefs("wlive.dat")) << "a cut stream was read";
    ASSERT_TRUE(e.Failed());
    EXPECT_EQ(e.Path(), data.File("wlive.dat"));
    // The offset is a position within the stream, 22, not the length of 60 at which the file was
    // cut.
    EXPECT_EQ(e.Offset(), 22);
    EXPECT_NE(e.Message().find(data.File("wlive.dat")), std::string::npos);
    EXPECT_EQ(FileBytes("wlive.dat"), damaged);
    EXPECT_FALSE(log.Contains("File not found"));
}

TEST_F(StorageHelperTest, AFileThatExistsButCannotBeReadIsAnError) {
    // A folder under the file's name exists yet cannot be read as a file, and this holds even for
    // root, whom permission bits would not stop.
    std::filesystem::create_directory(data.File("wpreview.dat"));
    WallpaperFileError e;
    EXPECT_EQ(StorageHelper::ReadWallpaperPreview(&e), std::nullopt);
    EXPECT_TRUE(e.Failed());
    EXPECT_EQ(e.Path(), data.File("wpreview.dat"));
    EXPECT_FALSE(StorageHelper::ReadWallpaperPrefs("wpreview.dat"));
}

TEST_F(StorageHelperTest, AFailedWriteIsReportedAndLeavesTheOldFileIntact) {
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive("Ocean"));
    std::string before = FileBytes("wlive.dat");
    // The writer cannot make its temporary file: a folder stands where the file would go.
    std::filesystem::remove(data.path + "/wlive.dat");
    std::filesystem::create_directory(data.path + "/wlive.dat");
    WallpaperFileError e;
    // The folder carries the final name wlive.dat, so the new file cannot take its place.
    EXPECT_FALSE(StorageHelper::SaveWallpaperLive("Aquarium", &e));
    EXPECT_NE(e.Message().find("cannot be written"), std::string::npos) << e.Message();
    std::filesystem::remove(data.path + "/wlive.dat");
    // Puts the old stream back, so the half-way case below has a file that must survive.
    WriteFile("wlive.dat", before);

    // A write that stops half-way: the process may not grow any file past 40 bytes.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child because it covers the whole process, and a lowered hard limit
    // cannot be raised again without privilege.
    if (child == 0) {
        // By default this signal would kill the child at the limit; ignored, it lets the write
        // fail with an error that the helper can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WallpaperFileError cut;
        // The exit code carries the verdict: 0 for a failure reported in the error, 1 for a
        // claimed success, 2 for a failure with no error set. Leaving through _exit keeps the
        // fixture's destructors from running in the child on the folder it shares with the parent.
        const bool saved = StorageHelper::SaveWallpaperLive("Aquarium of the deep blue sea", &cut);
        ::_exit(saved ? 1 : cut.Failed() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write was not reported as a failure";
    EXPECT_EQ(FileBytes("wlive.dat"), before);
    EXPECT_EQ(StorageHelper::ReadWallpaperLive(), "Ocean");
    // Runs after both failed writes, so neither may leave a temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(data.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
}

TEST_F(StorageHelperTest, AReaderNeverSeesAPartialStream) {
    // 300 letters against the 5 of "Ocean" make the two streams very different in length, so a
    // file rewritten in place would be caught cut short or mixed.
    const std::string longName(300, 'A');
    ASSERT_TRUE(StorageHelper::SaveWallpaperLive(longName));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 150; ++i) EXPECT_TRUE(StorageHelper::SaveWallpaperLive(i % 2 ? "Ocean" : longName));
        done = true;
    });
    int reads = 0, bad = 0;
    // Reads at least once even if the writer finishes first, so the test cannot pass without
    // having looked.
    while (!done || reads == 0) {
        auto bytes = engine::FileUtil::Read(data.File("wlive.dat"));
        ++reads;
        // A file missing for a moment becomes empty bytes and then the name "?", which counts as
        // bad too: replacing the file must leave no gap.
        const auto read = WallpaperFileFormat::Decode(bytes.value_or(""), "wlive.dat");
        const std::string name = read ? read->name.value_or("?") : "?";
        if (name != "Ocean" && name != longName) ++bad;
    }
    writer.join();
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

TEST_F(StorageHelperTest, TheWallpaperChangedCounterGrowsAndIsSavedAtOnce) {
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 0);
    EXPECT_TRUE(StorageHelper::IsWallpaperNeverApplied());
    StorageHelper::IncrementWallpaperChangedCounter();
    StorageHelper::IncrementWallpaperChangedCounter();
    // Nothing here calls Save, so a count of 2 after the unload shows that the increment stored it
    // by itself.
    ReloadPrefs();
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 2);
    EXPECT_FALSE(StorageHelper::IsWallpaperNeverApplied());
    EXPECT_EQ(PlayerPrefs::GetInt("pref_wallpaper_changed_counter"), 2);

    // The largest 32-bit value stays where it is instead of wrapping round to a negative count.
    PlayerPrefs::SetInt("pref_wallpaper_changed_counter", 2147483647);
    StorageHelper::IncrementWallpaperChangedCounter();
    EXPECT_EQ(StorageHelper::ReadWallpaperChangedCounter(), 2147483647);
}

TEST_F(StorageHelperTest, TheProfilingFlagIsDoneOnlyWhenExactlyOne) {
    EXPECT_FALSE(StorageHelper::ReadIntStartupProfilingDone());
    // A value of 2 tells a test for exactly one from a test for non-zero.
    PlayerPrefs::SetInt("pref_int_startup_measure_done", 2);
    EXPECT_FALSE(StorageHelper::ReadIntStartupProfilingDone());
    StorageHelper::SaveIntStartupProfilingDone();
    ReloadPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("pref_int_startup_measure_done"), 1);
    EXPECT_TRUE(StorageHelper::ReadIntStartupProfilingDone());
}

TEST_F(StorageHelperTest, TheLastAdClickTimeIsDecimalTextAndBadTextReadsZero) {
    EXPECT_EQ(StorageHelper::ReadLastAdClickTimestamp(), 0);
    // Milliseconds of this size do not fit a 32-bit integer preference, hence the text.
    StorageHelper::SaveLastAdClickTimestamp(1718000000123);
    ReloadPrefs();
    EXPECT_EQ(PlayerPrefs::GetString("pref_last_ad_click_timestamp"), "1718000000123");
    EXPECT_EQ(StorageHelper::ReadLastAdClickTimestamp(), 1718000000123);

    struct Case {
        const char* stored;
        int64_t read;
    };
    // The whole text must be one number, with blanks around it allowed: "12abc" and "1.5" give 0,
    // not 12 or 1. Both 64-bit limits read exactly, while one past the upper limit gives 0 rather
    // than being clamped.
    const Case cases[] = {
        {"abc", 0}, {"", 0}, {"12abc", 0}, {"-42", -42}, {"+7", 7}, {" 15 ", 15}, {"1.5", 0},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}, {"9223372036854775808", 0},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("pref_last_ad_click_timestamp", c.stored);
        EXPECT_EQ(StorageHelper::ReadLastAdClickTimestamp(), c.read) << "stored \"" << c.stored << "\"";
    }
}
