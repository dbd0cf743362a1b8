// Outside input at its worst: nesting that would overflow the stack, bytes that are not UTF-8, paths
// that are no regular file, times and numbers past what their readers accept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf8.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestEngine;

namespace {
// Wraps inner in depth copies of open and close, so Nested("[", "]", 2) gives "[[1]]". It loops
// instead of recursing, so a depth of 100000 costs the helper itself no stack.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
// statement, so the text is on disk before the next line reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(JsonText, NestingPastTheBoundIsRefusedWithThePathToTheFirstOffendingContainer) {
    std::string why;
    EXPECT_FALSE(JsonText::Parse(Nested("[", "]", 100000), &why));
    std::string path;
    // The first 64 arrays are within the bound, and the refused one is reached through element 0
    // of each of them, hence one "[0]" per allowed level. The message below spells out 64, so a
    // change of kMaxDepth has to be made there too.
    for (int i = 0; i < JsonText::kMaxDepth; ++i) path += "[0]";
    EXPECT_EQ(why, "at " + path + ": nested deeper than 64 levels");

    // Each unit opens an object and an array, two levels at a time, so the path to the refused
    // container alternates keys and indexes.
    std::string children = R"({"objects": [)" + Nested(R"({"name": "n", "children": [)", "]}", 10000) + "]}";
    EXPECT_FALSE(JsonText::Parse(children, &why));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(why.rfind("at objects[0].children[0].children[0].", 0), 0u) << why;
    EXPECT_NE(why.find(": nested deeper than 64 levels"), std::string::npos);

    // At the bound it is still a value.
    auto atBound = JsonText::Parse(Nested("[", "]", JsonText::kMaxDepth));
    ASSERT_TRUE(atBound);
    EXPECT_EQ(JsonText::Dump(*atBound), Nested("[", "]", JsonText::kMaxDepth));
}

TEST(JsonText, SyntaxErrorsKeepTheirWholeReasonAndWhere) {
    // Columns count from 1. In the first case the g is the seventh character; in "[1e999]" the
    // number is known to overflow at its last digit, the sixth. In the last case E9 opens a
    // multi-byte sequence that the t in column 3 cannot continue.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"a\": g}", "at line 1, column 7: syntax error while parsing value - invalid literal; last read: '\"a\": g'"},
        {"{\n  \"a\": 1,\n}", "at line 3, column 1: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"[1e999]", "at line 1, column 6: number overflow parsing '1e999'"},
        {"\"\xE9t\xE9\"", "at line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                          "last read: '\"\xEF\xBF\xBDt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(JsonText::Parse(c.text, &why));
        EXPECT_EQ(why, c.error);
        // The last case quotes input that holds a lone E9, so the reason itself has to be repaired
        // before it can be shown or logged as UTF-8.
        EXPECT_TRUE(Utf8::IsValid(why));
    }
}

TEST(JsonText, WritesTextThatIsNotUtf8AsReplacementCharactersInsteadOfThrowing) {
    // The first value ends in a lone E9 byte, on which nlohmann's dump throws by default. The
    // second is a well-formed four-byte character and must come through unchanged.
    nlohmann::json v = {{"name", "caf\xE9"}, {"ok", "\xF0\x9F\x8C\x8A"}};
    const std::string text = JsonText::Dump(v);
    EXPECT_EQ(text, "{\"name\":\"caf\xEF\xBF\xBD\",\"ok\":\"\xF0\x9F\x8C\x8A\"}");
    ASSERT_TRUE(JsonText::Parse(text));
    // A quote for a message is cut on a character boundary, never inside one.
    nlohmann::json waves = std::string(40, 'w') + std::string(10 * 4, 'x');
    // The filler is overwritten four bytes at a time, so the length stays 80 bytes and a character
    // starts at byte 40, 44, 48 and so on.
    for (size_t i = 0; i < 10; ++i) waves.get_ref<std::string&>().replace(40 + i * 4, 4, "\xF0\x9F\x8C\x8A");
    // Twenty limits in a row place the cut at each of the four offsets within a character,
    // whatever marks Quote adds around the text. All of them are below the 80 bytes of the value,
    // so each pass has to shorten it.
    for (size_t max = 40; max < 60; ++max) {
        const std::string quote = JsonText::Quote(waves, max);
        EXPECT_TRUE(Utf8::IsValid(quote)) << max;
        EXPECT_LE(quote.size(), max);
    }
}

TEST(Utf8, RepairsEveryKindOfBadSequence) {
    // In these cases each bad byte becomes one replacement character, EF BF BD, rather than one
    // per sequence: the three bytes of a cut four-byte character give three. Overlong forms,
    // surrogates and values past the last code point count as bad although their bit patterns look
    // like UTF-8.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"Latin-1 \xE9t\xE9", "Latin-1 \xEF\xBF\xBDt\xEF\xBF\xBD"},
        {"cut \xF0\x9F\x8C", "cut \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"good \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A", "good \xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Repair(c.in), c.out) << c.in;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repair(c.in)));
        // Input and output are equal just when nothing needed repair, so this holds IsValid and
        // Repair to the same idea of what is well formed.
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
    }
    // The last character takes bytes 2 to 4, so a limit of 4 would split it and the cut falls back
    // to 2.
    EXPECT_EQ(Utf8::Cut("ab\xE2\x82\xAC", 4), "ab");
    // The limit includes the three dots: 8 leaves 5 bytes for text, the fifth would be the first
    // byte of a three-byte character, and so only "abcd" stays.
    EXPECT_EQ(Utf8::Excerpt("abcd\xE2\x82\xACzzzz", 8), "abcd...");
}

TEST(FileUtil, ReadsRegularFilesOnlyAndWithinTheirBound) {
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    // Nothing opens the write end, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(folder.File("big"), std::string(100, 'x'));
    struct Case {
        std::string path;
        size_t limit;
        const char* error;
    } cases[] = {
        {folder.Path(), FileUtil::kMaxReadBytes, "is a folder, not a file"},
        {fifo, FileUtil::kMaxReadBytes, "is a pipe, not a regular file"},  // and it does not block
        {"/dev/zero", FileUtil::kMaxReadBytes, "is a device, not a regular file"},
        {folder.File("big"), 99, "is larger than 99 bytes"},
        {folder.File("missing"), FileUtil::kMaxReadBytes, "cannot be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(FileUtil::Read(c.path, &why, c.limit)) << c.path;
        EXPECT_EQ(why, c.error) << c.path;
    }
    // The bound is inclusive: the same 100 bytes are refused at 99 and read at 100. The reason may
    // be left out by passing null.
    EXPECT_EQ(FileUtil::Read(folder.File("big"), nullptr, 100), std::string(100, 'x'));
}

TEST(FileUtil, AtomicWritesReplaceOnlyRegularFiles) {
    TempFolder folder;
    const std::string target = folder.File("target");
    WriteFile(target, "kept");
    const std::string link = folder.File("link"), fifo = folder.File("fifo"), dir = folder.File("dir");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir);
    for (const auto& [path, kind] : {std::pair{link, "is a symbolic link, not a regular file"},
                                     std::pair{fifo, "is a pipe, not a regular file"},
                                     std::pair{dir, "is a folder, not a file"}}) {
        std::string why;
        EXPECT_FALSE(FileUtil::WriteAtomic(path, "new", &why)) << path;
        // The reason from WriteAtomic starts with the path, while the one from Read leaves the
        // path to the caller.
        EXPECT_EQ(why, path + " " + kind + "; it is left as it is");
    }
    // This looks at the link itself, not at what it points to, so it would fail if a regular file
    // had been renamed over the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(FileUtil::Read(target), "kept");
    EXPECT_TRUE(FileUtil::WriteAtomic(target, "new"));
    EXPECT_EQ(FileUtil::Read(target), "new");
    // The four entries are target, link, fifo and dir; a temporary left by a refused or finished
    // write would make five.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 4);
}

TEST(FileUtil, StaleTemporariesOfWritersThatAreGoneAreRemovedAndLiveOnesKept) {
    TempFolder folder;
    const std::string target = folder.File("prefs.json");
    // A child that exits at once supplies a process id that was real and is no longer in use. It
    // has to be reaped by waitpid as well, because an ended but unreaped child still holds its id.
    // _exit keeps it from running the exit handlers and flushing the buffers it shares with the
    // test.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = target + ".tmp" + std::to_string(gone);
    // The process that started the test stands for a writer still at work.
    const std::string live = target + ".tmp" + std::to_string(::getppid());
    // This one carries the same dead id, so only its different base name keeps it from being
    // removed.
    const std::string other = folder.File("other.json.tmp" + std::to_string(gone));
    for (const auto& p : {stale, live, other}) WriteFile(p, "{");
    EXPECT_EQ(FileUtil::RemoveStaleTemporaries(target), 1);
    EXPECT_FALSE(FileUtil::Exists(stale));
    EXPECT_TRUE(FileUtil::Exists(live));
    EXPECT_TRUE(FileUtil::Exists(other)) << "another file's temporaries are not this file's to remove";
}

TEST(DateTime, ParsesOnlyTheStrictFormWithinYearsOneToNineThousandNineHundredNinetyNine) {
    // The entries break one rule each, such as year 0, a sign or a blank in place of a digit, a
    // day the month lacks, hour 24 or a trailing zone letter. Signs and blanks matter because
    // lenient number readers accept them.
    for (const char* bad : {"0000-01-01T00:00:00", "+202-01-01T00:00:00", "-202-01-01T00:00:00", "2026-12-21 09:00:00",
                            " 026-12-21T09:00:00", "2026-12-21T09:00: 0", "2026-02-30T00:00:00", "2026-12-21T24:00:00",
                            "2026-12-21T09:00:00Z"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // The good values are both ends of the range and a leap day. A failed parse falls back to a
    // default DateTime, so it shows up as a wrong string instead of reading an empty result.
    for (const char* good : {"0001-01-01T00:00:00", "9999-12-31T23:59:59", "2024-02-29T12:30:45"})
        EXPECT_EQ(DateTime::Parse(good).value_or(DateTime()).ToString(), good);
}

TEST(DateTime, SumsSaturateInsideTheStoredRange) {
    const DateTime now = DateTime::FromParts(2026, 12, 21, 9, 0, 0);
    // 1e12 seconds is more than 31000 years, past year 9999 but still within a 64-bit count. 1e300
    // does not fit in such a count at all, so it has to be limited before it is converted to an
    // integer.
    EXPECT_EQ(now.AddSeconds(1e12), DateTime::Latest());
    EXPECT_EQ(now.AddSeconds(1e300), DateTime::Latest());
    EXPECT_EQ(now.AddSeconds(-1e300), DateTime::Earliest());
    // NaN compares false with both ends of the range, so it needs a rule of its own: the time
    // stays as it was.
    EXPECT_EQ(now.AddSeconds(std::nan("")), now);
    EXPECT_EQ(now.AddMilliseconds(INT64_MAX), DateTime::Latest());
    EXPECT_EQ(now.AddMilliseconds(INT64_MIN), DateTime::Earliest());
    EXPECT_EQ(now.AddSeconds(90).ToString(), "2026-12-21T09:01:30");
    // Whatever a sum gives reads back.
    EXPECT_TRUE(DateTime::Parse(now.AddSeconds(1e12).ToString()));
    EXPECT_TRUE(DateTime::Parse(now.AddSeconds(-1e12).ToString()));
}

TEST(PlayerPrefs, RefusesWhatTheFileCannotHoldAndKeepsTheOtherValues) {
    TempFolder folder;
    {
        TestEngine t(folder.Path());
        PlayerPrefs::SetInt("pref_wallpaper_changed_counter", 4);
        PlayerPrefs::SetFloat("huge", 1.0f);
        // The refused value must leave the 1.0 stored just before it, which the second engine
        // reads back below.
        PlayerPrefs::SetFloat("huge", std::numeric_limits<float>::infinity());
        PlayerPrefs::SetFloat("nan", std::nanf(""));
        // Both the key and the value hold a byte that is not UTF-8. They are stored repaired, so
        // the value is found later under the repaired key.
        PlayerPrefs::SetString("caf\xE9", "na\xEFve");
        EXPECT_TRUE(t.Log().Contains("Preferences: \"huge\" is not set to inf; only finite numbers can be stored"));
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    TestEngine t(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("pref_wallpaper_changed_counter"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
    EXPECT_EQ(PlayerPrefs::GetString("caf\xEF\xBF\xBD"), "na\xEF\xBF\xBDve");
    // None of the odd values may make the saved file look damaged when it is loaded again.
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
}

TEST(PlayerPrefs, StoredNumbersBeyondTheirTypeAreDamageNotWrappedValues) {
    // An int ends at 2147483647 and -2147483648, so the second entry is just one too low. 1e300 is
    // a finite double but far beyond the largest float, about 3.4e38.
    for (const char* entry : {R"({"int": 99999999999})", R"({"int": -2147483649})", R"({"float": 1e300})"}) {
        SCOPED_TRACE(entry);
        TempFolder folder;
        // The file has to be in place before the engine starts on the folder. The entry is wrapped
        // to give, for example, {"n": {"float": 1e300}}.
        WriteFile(FileUtil::Join(folder.Path(), "prefs.json"), std::string("{\"n\": ") + entry + "}");
        TestEngine t(folder.Path());
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
        EXPECT_TRUE(t.Log().Contains("has a bad entry \"n\""));
    }
}

TEST(PlayerPrefs, AFolderInPlaceOfTheFileIsNamedAndLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory(FileUtil::Join(folder.Path(), "prefs.json"));
    TestEngine t(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("k", 3), 3);
    EXPECT_TRUE(t.Log().Contains("prefs.json is a folder, not a file; starting with empty preferences"));
    EXPECT_TRUE(std::filesystem::is_directory(FileUtil::Join(folder.Path(), "prefs.json")));
    // Setting a value still works in memory; only Save fails, since a folder is not replaced by a
    // file.
    PlayerPrefs::SetInt("k", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
}
