/*
 * Checks the wallpaper preference codec against byte streams assembled by hand, so that a mistake
 * made the same way in Encode and Decode cannot hide in a round trip. Prefix and OceanStream build
 * the reference layout, and the offset constants name positions in it. The tests compare Encode's
 * output with those bytes, feed its output back to Decode, and then give Decode altered or
 * shortened copies. For a rejected stream they check the reported offset and reason, so moving a
 * field means updating the builders, the constants and the expected offsets together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/WallpaperFileError.h"
#include "app/core/WallpaperFileFormat.h"

using app::WallpaperFileError;
using app::WallpaperFileFormat;
using app::WallpaperFilePrefs;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Encode and Decode exchange std::string while the expected streams are byte vectors. Copying
// through iterators keeps the many zero bytes, where a C string would end at the first one.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The stream up to and including the class record, written out by hand.
Bytes Prefix(const std::string& library = "Pellar.App, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null") {
    Bytes lengthOfLibrary;
    size_t n = library.size();
    // Writes the length seven bits at a time, lowest first, with the high bit set while more
    // follows. 300 gives 0xAC (44 plus the flag) and then 0x02. Testing at the end of the loop
    // makes an empty library name still produce its one zero byte.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        lengthOfLibrary.push_back(b);
    } while (n);
    return Join({
        {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x0C, 0x02, 0x00, 0x00, 0x00},
        lengthOfLibrary,
        Ascii(library),
        {0x05, 0x01, 0x00, 0x00, 0x00, 0x12},
        Ascii("WallpaperFilePrefs"),
        {0x01, 0x00, 0x00, 0x00, 0x04},
        Ascii("name"),
        {0x01, 0x02, 0x00, 0x00, 0x00},
    });
}

// Offsets of the hand-written layout with our own 65-byte library name.
constexpr long LIBRARY_AT = 17;
// The library record starts at 17 and takes 5 bytes, one length byte and 65 bytes of name: 17 + 5
// + 1 + 65 = 88. A default name of another length would shift this and VALUE_AT.
constexpr long CLASS_AT = 88;
// From 88: 6 bytes up to the class name, 18 for the name, 4 for the member count, 5 for the member
// name with its length, and 5 for its type and library id, which makes 126.
constexpr long VALUE_AT = 126;

Bytes OceanStream() { return Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x05}, Ascii("Ocean"), {0x0B}}); }

}  // namespace

TEST(WallpaperFileFormat, WritesTheRecordStreamByteForByte) {
    // Ties the offset constants to the builder; the rejection cases below patch bytes by these
    // offsets and would hit the wrong fields if they drifted.
    EXPECT_EQ(Prefix().size(), static_cast<size_t>(VALUE_AT));
    EXPECT_EQ(AsBytes(WallpaperFileFormat::Encode(WallpaperFilePrefs{"Ocean"})), OceanStream());

    // 200 characters need the two-byte length C8 01.
    std::string longName(200, 'w');
    EXPECT_EQ(AsBytes(WallpaperFileFormat::Encode(WallpaperFilePrefs{longName})),
              Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0xC8, 0x01}, Ascii(longName), {0x0B}}));

    // The length counts UTF-8 bytes, not characters: "Océan 海" is 7 characters, 10 bytes.
    EXPECT_EQ(AsBytes(WallpaperFileFormat::Encode(WallpaperFilePrefs{"Oc\xC3\xA9" "an \xE6\xB5\xB7"})),
              Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x0A, 'O', 'c', 0xC3, 0xA9, 'a', 'n', ' ', 0xE6, 0xB5, 0xB7, 0x0B}}));

    EXPECT_EQ(AsBytes(WallpaperFileFormat::Encode(WallpaperFilePrefs{})),
              Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x00, 0x0B}}));
    EXPECT_EQ(AsBytes(WallpaperFileFormat::Encode(WallpaperFilePrefs{std::nullopt})), Join({Prefix(), {0x0A, 0x0B}}));
}

TEST(WallpaperFileFormat, ReadsWhatItWritesIncludingLongAndNonAsciiNames) {
    // 20000 characters need a three-byte length. The accented literal is split after \xA9 because
    // the letter a that follows is a hex digit and would be read as part of the escape.
    for (std::string name : {std::string(), std::string("Ocean"), std::string(200, 'w'), std::string(20000, 'x'),
                             std::string("Oc\xC3\xA9" "an \xE6\xB5\xB7 \xF0\x9F\x90\x9F")}) {
        const auto back = WallpaperFileFormat::Decode(WallpaperFileFormat::Encode(WallpaperFilePrefs{name}), "f");
        ASSERT_TRUE(back && back->name.has_value());
        EXPECT_EQ(*back->name, name);
    }
    const auto null = WallpaperFileFormat::Decode(WallpaperFileFormat::Encode(WallpaperFilePrefs{std::nullopt}), "f");
    ASSERT_TRUE(null);
    // A missing name must come back as missing, while the empty string in the loop above must come
    // back as a present value.
    EXPECT_FALSE(null->name);
}

TEST(WallpaperFileFormat, AcceptsAnyLibraryNameAndIgnoresTrailingBytes) {
    for (std::string library : {std::string(), std::string("Other.Library, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null"),
                                std::string(300, 'L')}) {
        SCOPED_TRACE(library.size());
        Bytes stream = Join({Prefix(library), {0x06, 0x03, 0x00, 0x00, 0x00, 0x05}, Ascii("Ocean"), {0x0B}});
        // Both fallbacks yield "?", so a failed decode and a decoded null name each fail the
        // comparison instead of throwing.
        EXPECT_EQ(WallpaperFileFormat::Decode(AsString(stream), "f").value_or(WallpaperFilePrefs{"?"}).name.value_or("?"), "Ocean");
    }
    // What an in-place writer of another process might have left behind a shorter stream.
    Bytes withTail = Join({OceanStream(), Ascii("ium"), {0x0B}, {0xFF, 0x00, 0x13}});
    EXPECT_EQ(WallpaperFileFormat::Decode(AsString(withTail), "f").value_or(WallpaperFilePrefs{"?"}).name.value_or("?"), "Ocean");
}

TEST(WallpaperFileFormat, RejectsEveryOtherShapeNamingFileAndOffset) {
    struct Case {
        const char* what;
        Bytes bytes;
        long offset;
        const char* reason;
    };
    Bytes ocean = OceanStream();
    // Overwrites bytes in a fresh copy of the Ocean stream, so the length and all later offsets
    // stay as they were. The position is not range-checked and must lie inside the stream.
    auto patched = [&](size_t at, std::initializer_list<uint8_t> with) {
        Bytes b = ocean;
        size_t i = at;
        for (uint8_t v : with) b[i++] = v;
        return b;
    };
    // Keeps the first 22 bytes, up to where the library name's length belongs, then adds the given
    // length bytes and filler. E8 07 means 104 + 7 * 128 = 1000, with only 40 bytes behind it.
    auto withLibraryLength = [&](Bytes length, size_t nameBytes) {
        return Join({Bytes(ocean.begin(), ocean.begin() + LIBRARY_AT + 5), length, Bytes(nameBytes, 'L')});
    };
    const Case cases[] = {
        {"empty file", {}, 0, "stream ends inside the stream header"},
        {"not a stream header", patched(0, {0x01}), 0, "record type 1 where the stream header"},
        {"major version 2", patched(9, {0x02}), 9, "the major version is 2, expected 1"},
        {"no library record", patched(LIBRARY_AT, {0x05}), LIBRARY_AT, "record type 5 where the library record"},
        {"no class record", patched(CLASS_AT, {0x04}), CLASS_AT, "record type 4 where the class record"},
        {"two members", patched(CLASS_AT + 24, {0x02}), CLASS_AT + 24, "the member count is 2, expected 1"},
        {"member is not text", patched(VALUE_AT - 5, {0x00}), VALUE_AT - 5, "member type 0, expected 1"},
        {"class of another library", patched(VALUE_AT - 4, {0x07}), VALUE_AT - 4, "library id is 7, expected 2"},
        {"member reference as value", patched(VALUE_AT, {0x09}), VALUE_AT, "record type 9 where the member value"},
        {"no end record", Join({Bytes(ocean.begin(), ocean.end() - 1), {0x0C}}),
         static_cast<long>(ocean.size() - 1), "record type 12 where the end record"},
        {"length prefix of six bytes", withLibraryLength({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, 10), LIBRARY_AT + 5,
         "longer than 5 bytes"},
        {"length past 31 bits", withLibraryLength({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 10), LIBRARY_AT + 5, "exceeds 2147483647"},
        {"length longer than the file", withLibraryLength({0xE8, 0x07}, 40), LIBRARY_AT + 5,
         "length 1000 of the library name runs past the end of the file (40 bytes left)"},
        {"name is not UTF-8", Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 0xC3, 0x28, 0x0B}}), VALUE_AT + 6,
         "the wallpaper name is not UTF-8"},
        {"surrogate in the name", Join({Prefix(), {0x06, 0x03, 0x00, 0x00, 0x00, 0x03, 0xED, 0xA0, 0x80, 0x0B}}), VALUE_AT + 6,
         "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallpaperFileError e;
        // A fresh error object per case keeps one case's path, offset or reason from satisfying
        // the next.
        EXPECT_FALSE(WallpaperFileFormat::Decode(AsString(c.bytes), "/data/wlive.dat", &e)) << "accepted";
        ASSERT_TRUE(e.Failed());
        EXPECT_EQ(e.Path(), "/data/wlive.dat");
        EXPECT_EQ(e.Offset(), c.offset);
        EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        const std::string& what = e.Message();
        EXPECT_NE(what.find("/data/wlive.dat"), std::string::npos) << what;
        EXPECT_NE(what.find("at offset " + std::to_string(c.offset)), std::string::npos) << what;
    }
}

TEST(WallpaperFileFormat, RejectsTheStreamCutAtEveryPoint) {
    Bytes ocean = OceanStream();
    // The cut stops one byte short of the full 138, since the whole stream is valid.
    for (size_t cut = 0; cut < ocean.size(); ++cut) {
        SCOPED_TRACE(cut);
        WallpaperFileError e;
        EXPECT_FALSE(WallpaperFileFormat::Decode(AsString(Bytes(ocean.begin(), ocean.begin() + static_cast<long>(cut))), "f", &e))
            << "accepted a stream of " << cut << " bytes";
        EXPECT_GE(e.Offset(), 0);
        EXPECT_LE(e.Offset(), static_cast<long>(cut));
        // A cut inside a string is reported through its length prefix, a cut elsewhere as an early
        // end, so either wording is accepted.
        bool cutShort = e.Reason().find("stream ends inside") != std::string::npos ||
                        e.Reason().find("runs past the end of the file") != std::string::npos;
        EXPECT_TRUE(cutShort) << e.Reason();
    }
}
