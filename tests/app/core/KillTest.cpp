// A process writing the wallpaper files, the preferences and the notifications store in a loop is
// killed at random moments, many times: after every kill each file reads back whole, and the next
// start leaves no temporary of ours behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/core/FileUtil.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/NotificationStore.h"
#include "platform/ServiceSettings.h"
#include "tests/support/TestEngine.h"

namespace {

using app::StorageHelper;
using engine::FileUtil;
using engine::PlayerPrefs;

// The writer: every round of the loop writes each of the files once, with values that show whether a
// file was read whole (the padding's length follows the counter).
[[noreturn]] void WriteForever(const std::string& folder) {
    testing_support::TestEngine t(folder);
    auto& notifications = platform::DesktopLocalNotifications::Current();
    notifications.Initialize();
    for (int i = PlayerPrefs::GetInt("counter", 0) + 1;; ++i) {
        const std::string name = "Scene" + std::to_string(i) + std::string(static_cast<size_t>(i % 300), 'w');
        // A kill may land anywhere; a write that did not end leaves the old file, so its result is moot.
        (void)StorageHelper::SaveWallpaperLive(name);
        (void)StorageHelper::SaveWallpaperPreview(name);
        PlayerPrefs::SetInt("counter", i);
        PlayerPrefs::SetString("pad", std::string(static_cast<size_t>(2000 + i % 100), 'x'));
        PlayerPrefs::Save();
        platform::NotificationContent content;
        content.Title = "round " + std::to_string(i);
        content.Category = "notification.category.reminder";
        const int id = notifications.Schedule(content, std::chrono::hours(1));
        if (notifications.Pending().size() > 8) notifications.Cancel(id - 8);
    }
}

bool IsOurTemporary(const std::string& name) {
    const size_t mark = name.rfind(".tmp");
    return mark != std::string::npos && mark + 4 < name.size() &&
           name.find_first_not_of("0123456789", mark + 4) == std::string::npos;
}

int Temporaries(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += IsOurTemporary(e.path().filename().string());
    return n;
}

// Reads each file with the product's own reader; returns what was wrong, or "".
std::string ReadBack(const std::string& folder) {
    for (const char* file : {StorageHelper::WALLPAPER_FILE_LIVE, StorageHelper::WALLPAPER_FILE_PREVIEW}) {
        const std::string path = FileUtil::Join(folder, file);
        if (!FileUtil::Exists(path)) continue;
        app::WallpaperFileError error;
        const auto read = app::WallpaperFileFormat::Decode(FileUtil::Read(path).value_or(""), path, &error);
        if (!read) return error.Message();
        const std::string name = read->name.value_or("");
        if (name.rfind("Scene", 0) != 0) return path + " holds \"" + name + "\"";
    }
    if (auto bytes = FileUtil::Read(FileUtil::Join(folder, "prefs.json"))) {
        PlayerPrefs::Values values;
        const std::string problem = PlayerPrefs::Parse(*bytes, values);
        if (!problem.empty()) return "prefs.json " + problem;
        const auto* counter = std::get_if<int32_t>(&values["counter"]);
        const auto* pad = std::get_if<std::string>(&values["pad"]);
        if (!counter || !pad || pad->size() != static_cast<size_t>(2000 + *counter % 100)) return "prefs.json is not one save";
    }
    if (auto bytes = FileUtil::Read(FileUtil::Join(folder, platform::DesktopLocalNotifications::FILE_NAME))) {
        std::string problem;
        platform::NotificationStore::Parse(*bytes, problem);
        if (!problem.empty()) return "notifications.json " + problem;
    }
    return "";
}

TEST(KillTest, FilesWrittenInALoopReadBackWholeAfterEverySigkillAndTheNextStartCleansUp) {
    testing_support::TempFolder data;
    std::mt19937 random(20);
    std::uniform_int_distribution<int> moment(5, 60);  // milliseconds into the writer's life
    int killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WriteForever(data.Path());
        ::usleep(static_cast<useconds_t>(moment(random) * 1000));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
        killedMidWrite += Temporaries(data.Path()) > 0;
        const std::string fault = ReadBack(data.Path());
        ASSERT_EQ(fault, "") << "after the kill of round " << round;
    }
    RecordProperty("killed_mid_write", killedMidWrite);
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write; the test proves nothing";

    // The next start: each store reads its file and removes what killed writers left.
    {
        testing_support::TestEngine t(data.Path());
        EXPECT_GT(PlayerPrefs::GetInt("counter", 0), 0);
        EXPECT_EQ(StorageHelper::ReadWallpaperLive().value_or("").rfind("Scene", 0), 0u);
        EXPECT_EQ(StorageHelper::ReadWallpaperPreview().value_or("").rfind("Scene", 0), 0u);
        EXPECT_FALSE(platform::DesktopLocalNotifications::Current().Pending().empty());
        EXPECT_EQ(t.Log().Count("kept aside"), 0);
    }
    EXPECT_EQ(Temporaries(data.Path()), 0);
}

}  // namespace
