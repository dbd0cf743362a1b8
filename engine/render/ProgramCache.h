#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linked GL programs kept on disk between starts, so a start after the first links no shader from
// source. One file per program in a folder of the data folder, named by a hash of the driver (vendor,
// renderer, version) and the program's sources; the file repeats the driver and the sources' hash and
// carries a checksum of the binary, so a file of another driver, of changed sources, cut short or
// damaged is refused with a log line naming it (and the program is compiled and written again).
// Files are written whole (written aside, then renamed), never seen half written.
class ProgramCache {
public:
    // A program as the driver gave it: its binary format and bytes.
    struct Binary {
        std::uint32_t format = 0;
        std::string bytes;
    };

    // folder: where the files go (made on the first write). driver: what identifies the driver's
    // binaries, e.g. "vendor\nrenderer\nversion".
    ProgramCache(std::string cacheFolder, std::string driverId);

    // Hash of a program's sources: what, with the driver, its file is found by.
    static std::uint64_t SourceHash(std::string_view vertex, std::string_view fragment);
    // The file of a program.
    std::string PathFor(std::uint64_t sourceHash) const;

    // The stored binary of the program, or nothing: no file (quietly), or a file that is not a whole
    // entry of this driver and these sources (logged with the file and what was wrong).
    std::optional<Binary> Read(std::uint64_t sourceHash) const;
    // Stores the binary (replacing a refused file); false with a log line when it cannot be written.
    bool Write(std::uint64_t sourceHash, const Binary& binary) const;
    // Says that the driver refused a stored binary (a driver update that kept its version string).
    void Refused(std::uint64_t sourceHash) const;

    // What Prune removed.
    struct Pruned {
        int otherDriver = 0;   // entries of another driver or an earlier file format
        int leastRecent = 0;   // entries of this driver past the bounds, least recently used first
        int halfWritten = 0;   // temporaries of writers that no longer run
        std::uintmax_t bytes = 0;
        int kept = 0;
    };
    // Several times what all shipped scenes link together, so only entries of sources gone go.
    static constexpr std::size_t MaxEntries = 128;
    static constexpr std::uintmax_t MaxBytes = std::uintmax_t{16} << 20;
    // Removes what no start on this driver reads again: the entries of another driver or an earlier
    // file format (after a driver update), the least recently read or written of this driver's while
    // there are more than maxEntries or they hold more than maxBytes (programs of sources that no
    // longer exist), and temporaries of writers that were killed. Only files named and headed as
    // entries (or their temporaries) are removed; anything else in the folder stays. One log line
    // says what went, when anything did.
    Pruned Prune(std::size_t maxEntries = MaxEntries, std::uintmax_t maxBytes = MaxBytes) const;

    const std::string& Folder() const { return folder; }
    const std::string& Driver() const { return driver; }

    // The bytes of a file (the format the reader checks); exposed for the tests of that reader.
    std::string Encode(std::uint64_t sourceHash, const Binary& binary) const;

private:
    std::string folder;
    std::string driver;
    std::uint64_t driverHash = 0;
};

}  // namespace engine
