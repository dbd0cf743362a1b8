// The store of linked programs: what it reads back, what it refuses (and says so), and a device whose
// driver gives no program binaries.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/FileUtil.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::ProgramCache;

const std::string DRIVER = "Vendor\nRenderer 1\nOpenGL ES 3.2 Driver 1.0";
const std::uint64_t SOURCES = ProgramCache::SourceHash("void main() {}", "out vec4 c; void main() { c = vec4(1); }");

// The 300 bytes run through all 256 values, since 7 is odd and i * 7 + 3 repeats only after 256
// steps. Zero and newline bytes are among them, so storage that treated the program as text would
// fail the comparison.
ProgramCache::Binary SomeProgram() {
    ProgramCache::Binary b;
    b.format = 0x8741;
    for (int i = 0; i < 300; ++i) b.bytes.push_back(static_cast<char>(i * 7 + 3));
    return b;
}

std::string ReadAll(const std::string& path) { return engine::FileUtil::Read(path).value_or(""); }

// A failed ASSERT returns from this helper alone: the test is marked as failed, but its caller
// runs on.
void WriteAll(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, bytes, nullptr, false)) << path;
}

TEST(ProgramCache, GivesBackWhatItStoredForTheSameDriverAndSources) {
    testing_support::TempFolder dir("pellar-program-cache");
    const ProgramCache cache(dir.File("cache"), DRIVER);
    rendertest::LogCapture log;
    // A plain miss must stay silent, unlike the refusals tested below, which are logged.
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

TEST(ProgramCache, RefusesAFileThatIsNotAWholeEntryOfThisDriverAndTheseSources) {
    const ProgramCache::Binary program = SomeProgram();
    struct Case {
        const char* what;
        std::function<std::string(const ProgramCache&)> file;
        const char* says;
    };
    // Apart from the first two, the cases start from an encoded entry and spoil one thing, so the
    // expected message points to one check. The entry for other sources is still written under the
    // path for SOURCES, which shows that the hash inside the file is compared and not just the
    // file name.
    const Case cases[] = {
        {"an empty file", [](const ProgramCache&) { return std::string(); }, "not a program cache file"},
        {"another file", [](const ProgramCache&) { return std::string("{\"not\": \"a program\"}"); },
         "not a program cache file"},
        {"another format version",
         [&](const ProgramCache& c) {
             std::string f = c.Encode(SOURCES, program);
             // Overwriting the byte at offset 8 makes the version read as 9.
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
             // The program is the last part of the entry, so dropping the final byte leaves the
             // header whole and 299 of the 300 bytes.
             return f.substr(0, f.size() - 1);
         },
         "holds 299 bytes of program where its header says 300"},
        {"with bytes after the program", [&](const ProgramCache& c) { return c.Encode(SOURCES, program) + "x"; },
         "holds 301 bytes of program where its header says 300"},
        {"a changed byte of the program",
         [&](const ProgramCache& c) {
             std::string f = c.Encode(SOURCES, program);
             // An offset of 100 from the end lies within the 300 program bytes, so the header and
             // length stay right. The XOR flips one bit and so is sure to change the byte, leaving
             // the checksum to notice it.
             f[f.size() - 100] = static_cast<char>(f[f.size() - 100] ^ 0x10);
             return f;
         },
         "its program does not match its checksum"},
        {"an empty program", [&](const ProgramCache& c) { return c.Encode(SOURCES, ProgramCache::Binary{1, ""}); },
         "holds an empty program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder dir("pellar-program-cache");
        const ProgramCache cache(dir.File("cache"), DRIVER);
        // The bad file is written directly, not through cache.Write, so its folder has to be made
        // here first.
        fs::create_directories(cache.Folder());
        const std::string path = cache.PathFor(SOURCES);
        WriteAll(path, c.file(cache));
        // The capture starts after the file is written, so the counts below cover what Read logs:
        // one line naming the path and the reason, and one mention of linking again.
        rendertest::LogCapture log;
        EXPECT_FALSE(cache.Read(SOURCES).has_value());
        EXPECT_EQ(log.Count(path + ": " + c.says), 1) << log.All();
        EXPECT_EQ(log.Count("linked from its sources again"), 1) << log.All();
        // What is made again replaces it.
        ASSERT_TRUE(cache.Write(SOURCES, program));
        // Asserted so that the next line does not dereference an empty optional.
        ASSERT_TRUE(cache.Read(SOURCES).has_value());
        EXPECT_EQ(cache.Read(SOURCES)->bytes, program.bytes);
    }
}

TEST(ProgramCache, AFolderThatCannotBeMadeIsSaidAndNothingElseHappens) {
    testing_support::TempFolder dir("pellar-program-cache");
    // A plain file already has the folder's name, so the directory cannot be created. The last
    // check makes sure that the failed write did not replace or alter that file.
    WriteAll(dir.File("taken"), "a file where the folder would be");
    const ProgramCache cache(dir.File("taken"), DRIVER);
    rendertest::LogCapture log;
    EXPECT_FALSE(cache.Write(SOURCES, SomeProgram()));
    EXPECT_EQ(log.Count("Shader program cache: cannot write " + cache.PathFor(SOURCES)), 1) << log.All();
    EXPECT_EQ(ReadAll(dir.File("taken")), "a file where the folder would be");
}

// The fixture needs a name of its own, because gtest does not let TEST and TEST_F share a suite
// name.
class ProgramCacheDeviceTest : public rendertest::HeadlessTest {};

TEST_F(ProgramCacheDeviceTest, ADriverWithoutProgramBinariesLinksEveryProgramAndStoresNothing) {
    testing_support::TempFolder dir("pellar-program-cache");
    // Switched off before UseProgramCache, which has to notice it and return false.
    device->DisableProgramBinaries();
    engine::ShaderLibrary& shaders = context->Shaders();
    EXPECT_FALSE(shaders.UseProgramCache(dir.File("shader-cache")));
    EXPECT_FALSE(shaders.HasProgramCache());
    EXPECT_EQ(log.Count("Shader program cache off: the driver"), 1) << log.All();
    ASSERT_NE(shaders.Find("Unlit/Color"), nullptr);
    ASSERT_NE(shaders.Find("Unlit/Texture"), nullptr);
    // Two programs are looked up, so two links and no cache hits show that shaders still work
    // without the cache. The folder must not even be created.
    EXPECT_EQ(shaders.ProgramStats().linked, 2);
    EXPECT_EQ(shaders.ProgramStats().fromCache, 0);
    EXPECT_FALSE(fs::exists(dir.File("shader-cache")));
}

}  // namespace
