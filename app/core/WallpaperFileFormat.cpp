/*
 * Converts a wallpaper record to and from a small tagged binary stream: header, library, class
 * description, one text or null value, end mark. Encode appends these records in order with the
 * Put helpers, and Decode walks the same order with StreamReader, whose reads mirror those
 * helpers. Faults collect in the reader and are looked at once at the end, so a change to the
 * layout has to be made on both sides together.
 */
#include "app/core/WallpaperFileFormat.h"

#include <cstdint>


namespace app {

namespace {

// These type bytes are part of the stored format: changing one makes files already on disk
// unreadable.
constexpr uint8_t RECORD_HEADER = 0;
constexpr uint8_t RECORD_CLASS_WITH_MEMBERS_AND_TYPES = 5;
constexpr uint8_t RECORD_STRING_OBJECT = 6;
constexpr uint8_t RECORD_NULL = 10;
constexpr uint8_t RECORD_END = 11;
constexpr uint8_t RECORD_LIBRARY = 12;
constexpr uint8_t MEMBER_TYPE_STRING = 1;

// Ids link the records: the class record repeats the header's root id and names its library by
// LIBRARY_ID. The decoder checks only the library link.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t HEADER_ID = -1;
constexpr int32_t LIBRARY_ID = 2;
constexpr int32_t VALUE_ID = 3;
constexpr std::string_view CLASS_NAME = "WallpaperFilePrefs";
constexpr std::string_view MEMBER_NAME = "name";

// Writes the low byte first whatever the host's byte order: 1 becomes 01 00 00 00, and -1 becomes
// four FF bytes.
void PutInt32(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Writes the length in bytes, seven bits at a time with the low bits first; a set high bit means
// another byte follows. A length of 300 becomes AC 02. The do-while makes empty text still write
// one zero byte.
void PutText(std::string& out, std::string_view text) {
    uint32_t n = static_cast<uint32_t>(text.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (n);
    out.append(text);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // The lead byte gives the sequence length and the top bits of the code point. C3 A9 starts
        // with 3, and the loop below makes it (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Catches overlong forms: C0 80 decodes to 0, which has to be written in one byte.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Reads the stream front to back; every read checks the bytes left first. The first fault is kept
// and every read after it gives nothing, so the decoder reads on and asks once, at the end.
class StreamReader {
public:
    // Keeps a view of the bytes and a reference to the path, so both must outlive the reader.
    StreamReader(std::string_view data, const std::string& file) : bytes(data), path(file) {}

    void Fail(size_t at, const std::string& reason) {
        if (fault.Failed()) return;
        fault = WallpaperFileError(path, static_cast<long>(at), reason);
    }
    const WallpaperFileError& Fault() const { return fault; }

    bool Need(size_t count, const char* what) {
        if (fault.Failed()) return false;
        // pos never passes the end, so the subtraction cannot wrap, whereas pos + count could
        // overflow for a huge count.
        if (bytes.size() - pos >= count) return true;
        Fail(pos, std::string("stream ends inside ") + what + " (" + std::to_string(count) + " bytes needed, " +
                      std::to_string(bytes.size() - pos) + " left)");
        return false;
    }

    uint8_t Byte(const char* what) {
        // The 0 returned on a fault is also a valid record type, so callers check Fault() before
        // judging the value.
        if (!Need(1, what)) return 0;
        return static_cast<uint8_t>(bytes[pos++]);
    }

    int32_t Int32(const char* what) {
        if (!Need(4, what)) return 0;
        uint32_t u = 0;
        // Each char goes through uint8_t first; a negative char would otherwise spread its sign
        // over the higher bytes.
        for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return static_cast<int32_t>(u);
    }

    void ExpectInt32(int32_t expected, const char* what) {
        // Remembered before the read so that the message points at the start of the field, not
        // past it.
        size_t at = pos;
        int32_t v = Int32(what);
        // The fault test keeps the placeholder 0 of a failed read from being judged as a real
        // value.
        if (!fault.Failed() && v != expected)
            Fail(at, std::string(what) + " is " + std::to_string(v) + ", expected " + std::to_string(expected));
    }

    void ExpectRecord(uint8_t expected, const char* what) {
        size_t at = pos;
        uint8_t type = Byte(what);
        if (!fault.Failed() && type != expected)
            Fail(at, "record type " + std::to_string(type) + " where " + what + " (type " + std::to_string(expected) + ") belongs");
    }

    // Reads a length prefix and then that many bytes, the reverse of PutText. Any fault gives
    // empty text and leaves the reader failed.
    std::string Text(const char* what) {
        size_t at = pos;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            // Reached only when the fifth byte still announces another one.
            if (i == 5) {
                Fail(at, std::string("length prefix of ") + what + " is longer than 5 bytes");
                return {};
            }
            uint8_t b = Byte(what);
            if (fault.Failed()) return {};
            // The fifth byte supplies bits 28 and up, and only its low three fit a 31-bit length.
            // FF FF FF FF 07 gives 2147483647; with 08 at the end it is refused.
            if (i == 4 && (b & 0x78)) {
                Fail(at, std::string("length prefix of ") + what + " exceeds 2147483647");
                return {};
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Checked before the copy, so a damaged prefix cannot ask for more bytes than the stream
        // holds.
        if (length > bytes.size() - pos) {
            Fail(at, std::string("length ") + std::to_string(length) + " of " + what + " runs past the end of the file (" +
                         std::to_string(bytes.size() - pos) + " bytes left)");
            return {};
        }
        std::string text(bytes.substr(pos, length));
        if (!IsUtf8(text)) {
            // pos has not moved past the text yet, so this offset marks the first byte of the text
            // rather than its prefix.
            Fail(pos, std::string(what) + " is not UTF-8");
            return {};
        }
        pos += length;
        return text;
    }

    size_t Position() const { return pos; }

private:
    std::string_view bytes;
    const std::string& path;
    size_t pos = 0;
    WallpaperFileError fault;
};

}  // namespace

std::string WallpaperFileFormat::Encode(const WallpaperFilePrefs& prefs) {
    std::string out;
    // Only a size hint to avoid regrowth; the string still grows if the stream is longer.
    out.reserve(128 + (prefs.name ? prefs.name->size() : 0));
    out.push_back(static_cast<char>(RECORD_HEADER));
    PutInt32(out, ROOT_ID);
    PutInt32(out, HEADER_ID);
    // Major version 1 and minor version 0, the values Decode insists on.
    PutInt32(out, 1);
    PutInt32(out, 0);

    out.push_back(static_cast<char>(RECORD_LIBRARY));
    PutInt32(out, LIBRARY_ID);
    PutText(out, LIBRARY_NAME);

    out.push_back(static_cast<char>(RECORD_CLASS_WITH_MEMBERS_AND_TYPES));
    PutInt32(out, ROOT_ID);
    PutText(out, CLASS_NAME);
    PutInt32(out, 1);
    PutText(out, MEMBER_NAME);
    out.push_back(static_cast<char>(MEMBER_TYPE_STRING));
    PutInt32(out, LIBRARY_ID);

    // An empty name and a null name stay distinct: the empty one is a text record of length 0,
    // while null is the single type byte.
    if (prefs.name) {
        out.push_back(static_cast<char>(RECORD_STRING_OBJECT));
        PutInt32(out, VALUE_ID);
        PutText(out, *prefs.name);
    } else {
        out.push_back(static_cast<char>(RECORD_NULL));
    }
    out.push_back(static_cast<char>(RECORD_END));
    return out;
}

// Reads all fields without stopping at a fault, because a failed reader only hands back zeros and
// empty text. On success error is not touched.
std::optional<WallpaperFilePrefs> WallpaperFileFormat::Decode(std::string_view bytes, const std::string& path,
                                                              WallpaperFileError* error) {
    StreamReader r(bytes, path);

    r.ExpectRecord(RECORD_HEADER, "the stream header");
    r.Int32("the root id");
    r.Int32("the header id");
    r.ExpectInt32(1, "the major version");
    r.ExpectInt32(0, "the minor version");

    r.ExpectRecord(RECORD_LIBRARY, "the library record");
    // Any id is accepted here; what matters is that the class record below names the same one.
    int32_t libraryId = r.Int32("the library id");
    r.Text("the library name");  // any library may define the record class

    r.ExpectRecord(RECORD_CLASS_WITH_MEMBERS_AND_TYPES, "the class record");
    r.Int32("the object id");
    // The class and member names are read to move past them and to check their form; their content
    // is not compared.
    r.Text("the class name");
    r.ExpectInt32(1, "the member count");
    r.Text("the member name");
    // Taken before the byte is read, so a wrong type is reported at its own offset.
    size_t typeAt = r.Position();
    uint8_t memberType = r.Byte("the member type");
    if (!r.Fault().Failed() && memberType != MEMBER_TYPE_STRING)
        r.Fail(typeAt, "member type " + std::to_string(memberType) + ", expected 1 (text)");
    r.ExpectInt32(libraryId, "the class record's library id");

    WallpaperFilePrefs prefs;
    size_t valueAt = r.Position();
    uint8_t valueType = r.Byte("the member value");
    if (valueType == RECORD_STRING_OBJECT) {
        r.Int32("the text object id");
        prefs.name = r.Text("the wallpaper name");
    } else if (valueType == RECORD_NULL) {
        // Makes the null record explicit: the result then holds no name, whatever a new record
        // starts with.
        prefs.name.reset();
    } else if (!r.Fault().Failed()) {
        r.Fail(valueAt, "record type " + std::to_string(valueType) + " where the member value (type 6 or 10) belongs");
    }

    r.ExpectRecord(RECORD_END, "the end record");
    // The one place where faults are acted on. Anything already put into prefs is dropped, so a
    // damaged stream never yields a partial record.
    if (r.Fault().Failed()) {
        if (error) *error = r.Fault();
        return std::nullopt;
    }
    return prefs;
}

}  // namespace app
