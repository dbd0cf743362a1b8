/*
 * Keeps linked shader programs on disk, one file per pair of driver and shader sources, so that a
 * later run can load them instead of linking. SourceHash gives the key that Read, Write and
 * Refused share, and PathFor mixes it with the driver's hash into a file name. Encode lays out the
 * file, and Read checks each field in the same order before handing the program back. A bad entry
 * costs only a warning and a new link. Prune relies on the file times that Read renews to decide
 * what goes when the folder outgrows its bounds.
 */
#include "engine/render/ProgramCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view MAGIC = "PELLARPB";
// Raise this whenever Encode's layout changes: Read then refuses the older files and Prune deletes
// them.
constexpr std::uint32_t FORMAT_VERSION = 1;
// Far more than any linked program of ours; a bound on what a damaged file can make us read.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

// The standard 64-bit FNV-1a constants. File names and checksums depend on them, so a change would
// orphan the stored entries.
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

// Passing an earlier result as hash continues it: hashing "b" from the hash of "a" equals hashing
// "ab".
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = FNV_OFFSET) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FNV_PRIME;
    }
    return hash;
}

// Writes the lowest byte first whatever the machine's byte order, so 0x1234 becomes 34 12 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// Reads little-endian fields from the front of a file; every read says whether the bytes were there.
class Reader {
public:
    // Only views the data, which must outlive the reader and the pieces taken from it.
    explicit Reader(std::string_view data) : rest(data) {}
    bool Bytes(std::size_t n, std::string_view& out) {
        // A read that does not fit takes nothing and leaves the position where it was.
        if (rest.size() < n) return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
    bool U32(std::uint32_t& v) { return Unsigned(v); }
    bool U64(std::uint64_t& v) { return Unsigned(v); }
    std::size_t Left() const { return rest.size(); }

private:
    template <class T>
    bool Unsigned(T& v) {
        std::string_view b;
        if (!Bytes(sizeof(T), b)) return false;
        v = 0;
        // Goes from the last byte to the first, since the highest byte is stored last: 34 12 00 00
        // builds up to 0x1234.
        for (std::size_t i = sizeof(T); i-- > 0;) v = static_cast<T>((v << 8) | static_cast<unsigned char>(b[i]));
        return true;
    }

    std::string_view rest;
};

constexpr std::string_view ENTRY_EXTENSION = ".program";
constexpr std::string_view TEMPORARY_MARK = ".program.tmp";
// Longer than any driver string; a bound on what the header read of a damaged file asks for.
constexpr std::uint32_t MAX_DRIVER_BYTES = 4096;

// Matches the names PathFor makes: 16 lowercase hex digits, padded with zeros.
bool IsHexName(std::string_view name) {
    return name.size() == 16 && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

enum class EntryKind { NotAnEntry, OtherDriver, ThisDriver };

// Whose entry a file is, from its header alone: not an entry when it does not start as one of this
// format's (another file, or one cut short before its driver); another driver's when its driver
// differs or it is of an earlier format, which no driver reads.
EntryKind KindOf(const std::filesystem::path& path, const std::string& driver) {
    std::ifstream in(path, std::ios::binary);
    // The magic, the version and the driver length: 8 + 4 + 4 = 16 bytes.
    char head[MAGIC.size() + 8];
    if (!in.read(head, sizeof head)) return EntryKind::NotAnEntry;
    Reader reader(std::string_view(head, sizeof head));
    std::string_view magic;
    std::uint32_t version = 0, driverLength = 0;
    if (!reader.Bytes(MAGIC.size(), magic) || magic != MAGIC || !reader.U32(version) || !reader.U32(driverLength))
        return EntryKind::NotAnEntry;
    if (version != FORMAT_VERSION) return EntryKind::OtherDriver;
    // Checked before the string is allocated, so a damaged length cannot ask for gigabytes.
    if (driverLength > MAX_DRIVER_BYTES) return EntryKind::NotAnEntry;
    std::string stored(driverLength, '\0');
    if (!in.read(stored.data(), static_cast<std::streamsize>(driverLength))) return EntryKind::NotAnEntry;
    return stored == driver ? EntryKind::ThisDriver : EntryKind::OtherDriver;
}

}  // namespace

// The hash reads the member, because driverId has been moved from by then; driver must therefore
// stay declared before driverHash in the class.
ProgramCache::ProgramCache(std::string cacheFolder, std::string driverId)
    : folder(std::move(cacheFolder)), driver(std::move(driverId)), driverHash(Fnv1a(driver)) {}

std::uint64_t ProgramCache::SourceHash(std::string_view vertex, std::string_view fragment) {
    // The length first, so that moving text from one stage to the other changes the hash.
    std::string length;
    PutU64(length, vertex.size());
    // Runs from the inside out: length, vertex, fragment. Without the length, "ab" with "c" and
    // "a" with "bc" would both hash "abc".
    return Fnv1a(fragment, Fnv1a(vertex, Fnv1a(length)));
}

// Starting from the driver's hash gives each driver its own file for the same sources, so two
// drivers can share a folder.
std::string ProgramCache::PathFor(std::uint64_t sourceHash) const {
    std::string key;
    PutU64(key, sourceHash);
    return FileUtil::Join(folder, fmt::format("{:016x}.program", Fnv1a(key, driverHash)));
}

// Read and KindOf parse this exact order of fields, so the three must change together.
std::string ProgramCache::Encode(std::uint64_t sourceHash, const Binary& binary) const {
    std::string out;
    // The fixed fields after the magic take 4 + 4 + 8 + 4 + 8 + 8 = 36 bytes, so 40 leaves room
    // for them.
    out.reserve(MAGIC.size() + 40 + driver.size() + binary.bytes.size());
    out.append(MAGIC);
    PutU32(out, FORMAT_VERSION);
    PutU32(out, static_cast<std::uint32_t>(driver.size()));
    out.append(driver);
    PutU64(out, sourceHash);
    PutU32(out, binary.format);
    PutU64(out, binary.bytes.size());
    PutU64(out, Fnv1a(binary.bytes));
    out.append(binary.bytes);
    return out;
}

std::optional<ProgramCache::Binary> ProgramCache::Read(std::uint64_t sourceHash) const {
    const std::string path = PathFor(sourceHash);
    std::error_code ec;
    // A missing file is the ordinary miss and passes without a warning, unlike the refusals below.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto refuse = [&path](std::string_view why) {
        Log::Warning(fmt::format("Shader program cache: {}: {}; the program is linked from its sources again", path,
                                 why));
        return std::nullopt;
    };
    std::string error;
    const std::optional<std::string> data = FileUtil::Read(path, &error, MAX_FILE_BYTES);
    if (!data) return refuse(error);
    Reader in(*data);
    std::string_view magic, storedDriver;
    std::uint32_t version = 0, driverLength = 0, format = 0;
    std::uint64_t storedSource = 0, length = 0, checksum = 0;
    if (!in.Bytes(MAGIC.size(), magic) || magic != MAGIC) return refuse("not a program cache file");
    if (!in.U32(version) || version != FORMAT_VERSION)
        return refuse(fmt::format("format version {} is not {}", version, FORMAT_VERSION));
    if (!in.U32(driverLength) || !in.Bytes(driverLength, storedDriver)) return refuse("cut short in its header");
    // The file name is only a hash, so the full driver string and the source hash are compared
    // too; a name collision then ends in a refusal, not in a wrong program.
    if (storedDriver != driver) return refuse("made by another driver");
    if (!in.U64(storedSource) || !in.U32(format) || !in.U64(length) || !in.U64(checksum))
        return refuse("cut short in its header");
    if (storedSource != sourceHash) return refuse("made from other shader sources");
    if (length == 0) return refuse("holds an empty program");
    // Must match exactly, so extra bytes at the end are refused as well. It also guarantees that
    // the Bytes call below succeeds.
    if (in.Left() != length)
        return refuse(fmt::format("holds {} bytes of program where its header says {}", in.Left(), length));
    std::string_view bytes;
    in.Bytes(static_cast<std::size_t>(length), bytes);
    if (Fnv1a(bytes) != checksum) return refuse("its program does not match its checksum (damaged)");
    // Read now: the pruning keeps the most recently used entries.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    // A failure to renew the time is ignored: the program is returned anyway, and the entry merely
    // looks older to Prune.
    return Binary{format, std::string(bytes)};
}

bool ProgramCache::Write(std::uint64_t sourceHash, const Binary& binary) const {
    std::error_code ec;
    // The result is not checked here, as a folder that could not be made shows up as a failed
    // write.
    std::filesystem::create_directories(folder, ec);
    const std::string path = PathFor(sourceHash);
    std::string error;
    // Not flushed to disk: a file lost or cut short by a power loss is refused and made again.
    if (!FileUtil::WriteAtomic(path, Encode(sourceHash, binary), &error, false)) {
        Log::Warning(fmt::format("Shader program cache: cannot write {}: {}", path, error));
        return false;
    }
    return true;
}

// Works in three steps: scan the folder, deleting other drivers' entries on the way; clear
// leftover temporaries; then drop this driver's least recently used entries until both bounds
// hold. Files that do not look like cache entries are left alone.
ProgramCache::Pruned ProgramCache::Prune(std::size_t maxEntries, std::uintmax_t maxBytes) const {
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    Pruned pruned;
    std::vector<Entry> ours;
    std::vector<std::string> temporariesOf;
    auto remove = [&pruned](const fs::path& path, std::uintmax_t bytes, int& count) {
        std::error_code ec;
        // Only a file that was really deleted is counted.
        if (!fs::remove(path, ec)) return;
        ++count;
        pruned.bytes += bytes;
    };
    std::error_code ec;
    // If the folder does not exist, ec is set and the loop never runs, so the result stays empty.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so that trouble with one file does not end the scan.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos || !IsHexName(std::string_view(name).substr(0, dot))) continue;
        const std::string_view suffix = std::string_view(name).substr(dot);
        if (suffix.starts_with(TEMPORARY_MARK)) {
            // Cuts the name back to its entry: "0123456789abcdef.program.tmp7" yields
            // "0123456789abcdef.program", the path RemoveStaleTemporaries is given.
            temporariesOf.push_back(it->path().parent_path() / name.substr(0, dot + ENTRY_EXTENSION.size()));
            continue;
        }
        if (suffix != ENTRY_EXTENSION) continue;
        const EntryKind kind = KindOf(it->path(), driver);
        if (kind == EntryKind::NotAnEntry) continue;  // not ours, or damaged before its driver: Read says so
        const std::uintmax_t bytes = it->file_size(kindError);
        if (kind == EntryKind::OtherDriver) {
            remove(it->path(), bytes, pruned.otherDriver);
            continue;
        }
        ours.push_back({it->path(), it->last_write_time(kindError), bytes});
    }
    // Several temporaries can belong to one entry, which should be handled once; unique drops only
    // neighbours, hence the sort.
    std::sort(temporariesOf.begin(), temporariesOf.end());
    temporariesOf.erase(std::unique(temporariesOf.begin(), temporariesOf.end()), temporariesOf.end());
    for (const std::string& entry : temporariesOf) pruned.halfWritten += FileUtil::RemoveStaleTemporaries(entry);

    std::uintmax_t total = 0;
    for (const Entry& e : ours) total += e.bytes;
    // The most recently used first; the tail goes while the bounds are passed.
    std::sort(ours.begin(), ours.end(), [](const Entry& a, const Entry& b) { return a.used > b.used; });
    // With bounds of 2 entries and 100 bytes, sizes 60, 50, 10 from newest to oldest lose the 10
    // for the count, then the 50 because 110 is over 100, and one entry stays. The list shrinks
    // even if a deletion fails, so the loop ends.
    while (!ours.empty() && (ours.size() > maxEntries || total > maxBytes)) {
        total -= ours.back().bytes;
        remove(ours.back().path, ours.back().bytes, pruned.leastRecent);
        ours.pop_back();
    }
    pruned.kept = static_cast<int>(ours.size());
    // Silent when nothing went. The size is rounded up to whole KB, so 1025 bytes show as 2, and
    // leaves out the half-written files.
    if (pruned.otherDriver + pruned.leastRecent + pruned.halfWritten > 0)
        Log::Info(fmt::format("Shader program cache: removed {} entries of another driver, {} least recently used and "
                              "{} left half written ({} KB) from {}; {} entries kept",
                              pruned.otherDriver, pruned.leastRecent, pruned.halfWritten, (pruned.bytes + 1023) / 1024,
                              folder, pruned.kept));
    return pruned;
}

// Only logs, for a caller whose driver rejected what Read returned. The file stays until a Write
// for the same sources replaces it or Prune removes it.
void ProgramCache::Refused(std::uint64_t sourceHash) const {
    Log::Warning(fmt::format("Shader program cache: {}: the driver does not take the stored program; the program "
                             "is linked from its sources again",
                             PathFor(sourceHash)));
}

}  // namespace engine
