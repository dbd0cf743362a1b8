// The store of linked programs: what it reads back, what it refuses (and says so), and a device whose
// driver gives no program binaries.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ReadText.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgramCache;

const std::string DRIVER = "Vendor\nRenderer 1\nOpenGL ES 3.2 Driver 1.0";
// The hash is the key of an entry. Tests add small numbers to it to get further keys without
// writing further shaders.
const std::uint64_t SOURCES = ProgramCache::SourceHash("void main() {}", "out vec4 c; void main() { c = vec4(1); }");

// The pattern is the same on every call, so a stored program can be compared with a fresh one. Its
// 300 bytes wrap past 255 and take in every byte value; byte 219 is 219 * 7 + 3 = 1536, which
// wraps to 0, so storage that stops at a zero byte would be caught.
ProgramCache::Binary SomeProgram() {
    ProgramCache::Binary b;
    b.format = 0x8741;
    for (int i = 0; i < 300; ++i) b.bytes.push_back(static_cast<char>(i * 7 + 3));
    return b;
}

using testing_support::ReadText;

// A failed ASSERT_TRUE returns from this helper only. The failure is recorded, but the calling
// test goes on.
void WriteAll(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, bytes, nullptr, false)) << path;
}

TEST(ProgramCache, GivesBackWhatItStoredForTheSameDriverAndSources) {
    testing_support::TempFolder dir("pellar-program-cache");
    const ProgramCache cache(dir.File("cache"), DRIVER);
    rendertest::LogCapture log;
    // A missing file must give an empty result without a log line, unlike a damaged one, which is
    // reported.
    EXPECT_FALSE(cache.Read(SOURCES).has_value());
    EXPECT_EQ(log.Size(), 0u) << "no file yet is no fault: " << log.All();

    ASSERT_TRUE(cache.Write(SOURCES, SomeProgram()));
    const auto back = cache.Read(SOURCES);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->format, SomeProgram().format);
    EXPECT_EQ(back->bytes, SomeProgram().bytes);
    EXPECT_EQ(log.Size(), 0u) << log.All();

    // Other sources or another driver find no file of this one.
    EXPECT_FALSE(cache.Read(ProgramCache::SourceHash("void main() {}", "void main() { }")).has_value());
    EXPECT_FALSE(ProgramCache(dir.File("cache"), DRIVER + "1").Read(SOURCES).has_value());
    // Text moved from one stage to the other is other sources.
    EXPECT_NE(ProgramCache::SourceHash("ab", "c"), ProgramCache::SourceHash("a", "bc"));
}

// Each case builds the bytes of a file, puts them where the cache will look for SOURCES and
// expects one message saying why they were refused. A refusal must not block the entry: a later
// Write has to replace the bad file.
TEST(ProgramCache, RefusesAFileThatIsNotAWholeEntryOfThisDriverAndTheseSources) {
    const ProgramCache::Binary program = SomeProgram();
    struct Case {
        const char* what;
        // The function is given the cache under test because Encode puts that cache's driver into
        // the header.
        std::function<std::string(const ProgramCache&)> file;
        // The text that must follow the file's path and a colon in the log.
        const char* says;
    };
    // The cases from another driver and from other sources are whole, valid entries put under the
    // wrong name. They show that Read checks the header and does not rely on the file name.
    const Case cases[] = {
        {"an empty file", [](const ProgramCache&) { return std::string(); }, "not a program cache file"},
        {"another file", [](const ProgramCache&) { return std::string("{\"not\": \"a program\"}"); },
         "not a program cache file"},
        {"another format version",
         [&](const ProgramCache& c) {
             std::string f = c.Encode(SOURCES, program);
             // The format version sits at byte 8. With 9 written there, the message must name both
             // the version found and the one expected.
             f[8] = 9;
             return f;
         },
         "format version 9 is not 1"},
        {"cut short in the header", [&](const ProgramCache& c) { return c.Encode(SOURCES, program).substr(0, 20); },
         "cut short in its header"},
        {"another driver's", [&](const ProgramCache&) { return ProgramCache("x", DRIVER + " (updated)").Encode(SOURCES, program); },
         "made by another driver"},
        {"other sources'", [&](const ProgramCache& c) { return c.Encode(SOURCES + 1, program); },
         "made from other shader sources"},
        {"cut short in the program",
         [&](const ProgramCache& c) {
             const std::string f = c.Encode(SOURCES, program);
             // The program is the last part of the file, so dropping one byte leaves 299 of the
             // 300 its header promises.
             return f.substr(0, f.size() - 1);
         },
         "holds 299 bytes of program where its header says 300"},
        {"with bytes after the program", [&](const ProgramCache& c) { return c.Encode(SOURCES, program) + "x"; },
         "holds 301 bytes of program where its header says 300"},
        {"a changed byte of the program",
         [&](const ProgramCache& c) {
             std::string f = c.Encode(SOURCES, program);
             // The program fills the last 300 bytes, so this flips one bit in its byte 200. Length
             // and header still agree, which leaves the checksum to notice the change.
             f[f.size() - 100] = static_cast<char>(f[f.size() - 100] ^ 0x10);
             return f;
         },
         "its program does not match its checksum"},
        {"an empty program", [&](const ProgramCache& c) { return c.Encode(SOURCES, ProgramCache::Binary{1, ""}); },
         "holds an empty program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the entry rewritten at the end of one from reaching the
        // next.
        testing_support::TempFolder dir("pellar-program-cache");
        const ProgramCache cache(dir.File("cache"), DRIVER);
        // The folder is made by hand because the bad file is put there directly, not through
        // Write.
        fs::create_directories(cache.Folder());
        const std::string path = cache.PathFor(SOURCES);
        WriteAll(path, c.file(cache));
        rendertest::LogCapture log;
        EXPECT_FALSE(cache.Read(SOURCES).has_value());
        // The message must come once and name the file, so that a reader of the log can find it.
        EXPECT_EQ(log.Count(path + ": " + c.says), 1) << log.All();
        EXPECT_EQ(log.Count("linked from its sources again"), 1) << log.All();
        // What is made again replaces it.
        ASSERT_TRUE(cache.Write(SOURCES, program));
        ASSERT_TRUE(cache.Read(SOURCES).has_value());
        EXPECT_EQ(cache.Read(SOURCES)->bytes, program.bytes);
    }
}

TEST(ProgramCache, AFolderThatCannotBeMadeIsSaidAndNothingElseHappens) {
    testing_support::TempFolder dir("pellar-program-cache");
    // An ordinary file takes the folder's name, so the folder cannot be created. Write must return
    // false and log the path, and the file must keep its contents.
    WriteAll(dir.File("taken"), "a file where the folder would be");
    const ProgramCache cache(dir.File("taken"), DRIVER);
    rendertest::LogCapture log;
    EXPECT_FALSE(cache.Write(SOURCES, SomeProgram()));
    EXPECT_EQ(log.Count("Shader program cache: cannot write " + cache.PathFor(SOURCES)), 1) << log.All();
    EXPECT_EQ(ReadText(dir.File("taken")), "a file where the folder would be");
}

// A cache folder as years of starts leave it: entries of this driver, of an earlier one and of an
// earlier file format, a temporary of a killed writer, and files that are no entries at all.
class ProgramCachePrune : public ::testing::Test {
protected:
    // The folder ends up with three entries of this driver, three foreign ones, one half-written
    // file and several that are not entries. EXPECT is used because a constructor cannot return
    // early through ASSERT.
    ProgramCachePrune() : dir("pellar-program-cache"), cache(dir.File("cache"), DRIVER) {
        for (std::uint64_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(cache.Write(SOURCES + i, SomeProgram()));
            ours.push_back(cache.PathFor(SOURCES + i));
        }
        // This cache shares the folder but has another driver text. File names depend on the
        // driver, so the same keys do not overwrite the entries above.
        const ProgramCache before(cache.Folder(), "Vendor\nRenderer 1\nOpenGL ES 3.2 Driver 0.9");
        for (std::uint64_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(before.Write(SOURCES + i, SomeProgram()));
            foreign.push_back(before.PathFor(SOURCES + i));
        }
        std::string earlierFormat = cache.Encode(SOURCES + 7, SomeProgram());
        // Version 0 goes under a name that this driver would use, so only the contents show that
        // the entry is out of date.
        earlierFormat[8] = 0;
        foreign.push_back(cache.PathFor(SOURCES + 7));
        WriteAll(foreign.back(), earlierFormat);

        // The temporary's name needs the id of a process that has ended. The child exits at once
        // and waitpid reaps it, so its id names no running process unless the system hands it out
        // again.
        pid_t gone = ::fork();
        // _exit leaves without running the parent's exit handlers or flushing its copied output
        // buffers a second time.
        if (gone == 0) ::_exit(0);
        EXPECT_GT(gone, 0);
        ::waitpid(gone, nullptr, 0);
        halfWritten = ours[0] + ".tmp" + std::to_string(gone);
        WriteAll(halfWritten, cache.Encode(SOURCES, SomeProgram()).substr(0, 30));
        // Not entries: by name, by kind or by what they hold (an entry's name and a foreign entry's bytes).
        junk = {cache.Folder() + "/notes.txt", cache.Folder() + "/0123456789abcdef.program",
                cache.Folder() + "/ABCDEF0123456789.program", cache.Folder() + "/0123456789abcdef.program.bak",
                cache.Folder() + "/short.program"};
        WriteAll(junk[0], "keep me");
        WriteAll(junk[1], "not a program cache file at all");
        // These hold the bytes of a real foreign entry under names that are not entry names. A
        // prune that judged by contents alone would delete them.
        for (std::size_t i = 2; i < junk.size(); ++i) WriteAll(junk[i], ReadText(foreign[0]));
        // A directory with an entry's name must be left alone as well. It is kept out of junk
        // because those are written as files.
        fs::create_directories(cache.Folder() + "/fedcba9876543210.program");
    }
    // Each of ours last used `age` seconds ago, in order.
    void Age(std::initializer_list<int> ages) {
        std::size_t i = 0;
        const fs::file_time_type now = fs::file_time_type::clock::now();
        // The ages must not outnumber ours, since the index is not checked. One reading of the
        // clock keeps the gaps between files exact.
        for (int age : ages) fs::last_write_time(ours[i++], now - std::chrono::seconds(age));
    }

    // dir must stay declared before cache, whose initializer asks it for a path.
    testing_support::TempFolder dir;
    ProgramCache cache;
    std::vector<std::string> ours, foreign, junk;
    std::string halfWritten;
};

TEST_F(ProgramCachePrune, EntriesOfAnotherDriverAndHalfWrittenOnesGoAndNothingElse) {
    rendertest::LogCapture log;
    const ProgramCache::Pruned pruned = cache.Prune();
    // Two entries of the earlier driver and one of the earlier format make three: an outdated
    // format is counted with the foreign entries.
    EXPECT_EQ(pruned.otherDriver, 3);
    EXPECT_EQ(pruned.leastRecent, 0);
    EXPECT_EQ(pruned.halfWritten, 1);
    EXPECT_EQ(pruned.kept, 3);
    for (const std::string& f : foreign) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_FALSE(fs::exists(halfWritten));
    for (std::uint64_t i = 0; i < ours.size(); ++i) EXPECT_TRUE(cache.Read(SOURCES + i).has_value()) << ours[i];
    for (const std::string& f : junk) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(ReadText(junk[0]), "keep me");
    EXPECT_TRUE(fs::is_directory(cache.Folder() + "/fedcba9876543210.program"));
    EXPECT_EQ(log.Count("Shader program cache: removed 3 entries of another driver, 0 least recently used and 1 left "
                        "half written"),
              1)
        << log.All();
    EXPECT_EQ(log.Count("3 entries kept"), 1) << log.All();

    // Nothing more to do: nothing is removed and nothing is said.
    const ProgramCache::Pruned again = cache.Prune();
    EXPECT_EQ(again.otherDriver + again.leastRecent + again.halfWritten, 0);
    // The count is still the one line from the first prune, so the second added none.
    EXPECT_EQ(log.Count("Shader program cache: removed"), 1) << log.All();
    EXPECT_EQ(ProgramCache(dir.File("no such folder"), DRIVER).Prune().kept, 0);
}

TEST_F(ProgramCachePrune, PastItsBoundsTheLeastRecentlyUsedGoFirst) {
    // The three entries hold the same program for the same driver and so have the same size, which
    // lets the byte bounds below be given in entries.
    const std::uintmax_t entryBytes = fs::file_size(ours[0]);
    struct Case {
        const char* what;
        std::size_t maxEntries;
        std::uintmax_t maxBytes;
        bool readOldest;  // the oldest is read before the pruning: it was used last
        std::vector<bool> kept;
    };
    // Both bounds are inclusive: three entries against 3 and 3 * entryBytes all stay. With room
    // for two and a half entries, three are too many and two fit, so one goes.
    const Case cases[] = {
        {"within both", 3, 3 * entryBytes, false, {true, true, true}},
        {"one entry too many", 2, 100 * entryBytes, false, {true, true, false}},
        {"a byte too many", 100, 2 * entryBytes + entryBytes / 2, false, {true, true, false}},
        {"a bound of one", 1, 100 * entryBytes, false, {true, false, false}},
        {"reading the oldest makes it the most recent", 2, 100 * entryBytes, true, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share the folder, so entries pruned by the last round are written again. In
        // the first round the foreign entries are still there, yet they must not use up the bound
        // of three.
        for (std::uint64_t i = 0; i < 3; ++i) ASSERT_TRUE(cache.Write(SOURCES + i, SomeProgram()));
        // This has to follow the writes, which set new file times. Entry 0 is now the most recent
        // and entry 2 the oldest.
        Age({10, 20, 30});
        if (c.readOldest) {
            // Reading renews the file's time. Ages of 10, 20 and 30 seconds become 10, 20 and
            // about 0, so with a bound of two it is entry 1 that goes.
            ASSERT_TRUE(cache.Read(SOURCES + 2).has_value());
        }
        const ProgramCache::Pruned pruned = cache.Prune(c.maxEntries, c.maxBytes);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(fs::exists(ours[i]), c.kept[i]) << i;
        const int keptCount = static_cast<int>(std::count(c.kept.begin(), c.kept.end(), true));
        EXPECT_EQ(pruned.kept, keptCount);
        // Only entries dropped for the bounds count here; foreign ones removed in the same prune
        // do not.
        EXPECT_EQ(pruned.leastRecent, 3 - keptCount);
        for (const std::string& f : junk) EXPECT_TRUE(fs::exists(f)) << f;
    }
}

class ProgramCacheDeviceTest : public rendertest::HeadlessTest {};

TEST_F(ProgramCacheDeviceTest, ADriverWithoutProgramBinariesLinksEveryProgramAndStoresNothing) {
    testing_support::TempFolder dir("pellar-program-cache");
    // Switched off before the cache is asked for, since UseProgramCache is where the missing
    // support must be noticed and logged.
    device->DisableProgramBinaries();
    engine::ShaderLibrary& shaders = context->Shaders();
    EXPECT_FALSE(shaders.UseProgramCache(dir.File("shader-cache")));
    EXPECT_FALSE(shaders.HasProgramCache());
    EXPECT_EQ(log.Count("Shader program cache off: the driver"), 1) << log.All();
    ASSERT_NE(shaders.Find("Unlit/Color"), nullptr);
    ASSERT_NE(shaders.Find("Unlit/Texture"), nullptr);
    // Two shaders were looked up, so two programs are linked and none is read back. The cache
    // folder must not even be created.
    EXPECT_EQ(shaders.ProgramStats().linked, 2);
    EXPECT_EQ(shaders.ProgramStats().fromCache, 0);
    EXPECT_FALSE(fs::exists(dir.File("shader-cache")));
}

}  // namespace
