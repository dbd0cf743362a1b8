/*
 * Reads, checks and replaces files through POSIX calls, refusing what is not a regular file or is
 * larger than a bound. Writing goes through a temporary named after the target and the process id;
 * the cleanup parses that same name to find the writer, so the two must change together. Failures
 * come back in the return value, with the reason in an error string where the method takes one.
 */
#include "engine/core/FileUtil.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr std::string_view kTemporaryMark = ".tmp";

// The link case is reached only from WriteAtomic, whose lstat looks at the link itself; Read and
// CheckRegular follow links and judge the target.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISLNK(mode)) return "is a symbolic link, not a regular file";
    if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same number, perhaps after it was reused for another file.
class Descriptor {
public:
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};
}  // namespace

std::optional<std::string> FileUtil::Read(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(KindOf(st.st_mode));
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge);
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t used = 0;
    for (;;) {
        // The file may grow while it is read: read on to the end, but never past the bound.
        if (used == bytes.size()) {
            // The buffer grows only while it is within the bound, so it never exceeds maxBytes +
            // 4096. With maxBytes 100 and a file of 100 bytes, it grows to 4196 and the next read
            // returns 0, which ends the loop.
            if (bytes.size() > maxBytes) return fail(tooLarge);
            bytes.resize(bytes.size() + 4096);
        }
        ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    // The last growth leaves room past the bound, so a file that grew from 100 to 150 bytes under
    // a limit of 100 is caught here.
    if (used > maxBytes) return fail(tooLarge);
    bytes.resize(used);
    return bytes;
}

bool FileUtil::CheckRegular(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(KindOf(st.st_mode));
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    return true;
}

bool FileUtil::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error, bool durable) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    if (bytes.size() > kMaxReadBytes) {
        if (error)
            *error = path + ": " + std::to_string(bytes.size()) + " bytes are more than the " + std::to_string(kMaxReadBytes) +
                     " a file may hold to be read back; it is left as it is";
        return false;
    }
    struct stat st {};
    // Uses lstat because rename would replace a link itself and leave its target unchanged. When
    // lstat fails, as for a path that does not exist yet, the write goes ahead.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = path + " " + KindOf(st.st_mode) + "; it is left as it is";
        return false;
    }
    std::string tmp = path + std::string(kTemporaryMark) + std::to_string(::getpid());
    ::unlink(tmp.c_str());  // one of ours from an earlier write that failed half-way
    Descriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.Get() < 0) return fail("cannot create " + tmp);
    auto discard = [&](const std::string& what) {
        // The unlink may change errno, and fail still has to report the original error.
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail(what);
    };
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd.Get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return discard("cannot write " + tmp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush must come before the rename, or a crash could leave the new name on data that
    // never reached the disk.
    if (durable && ::fsync(fd.Get()) != 0) return discard("cannot flush " + tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return discard("cannot rename " + tmp + " to " + path);
    return true;
}

int FileUtil::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // For save.json, the name save.json.tmp1234 gives 1234. Nine digits at most keep the
        // number within pid_t, and the size check above ensures at least one digit, so stol has a
        // number to parse.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        // Signal 0 only tests whether the process exists. ESRCH alone proves it gone; EPERM means
        // it runs under another user.
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A writer that still runs may be between its write and its rename.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        if (std::filesystem::remove(it->path(), kindError)) ++removed;
    }
    return removed;
}

std::string FileUtil::KeepAside(const std::string& path) {
    std::string target = path + ".corrupt";
    // With save.json.corrupt taken, the next names tried are save.json.corrupt.1, then
    // save.json.corrupt.2.
    for (int i = 1; Exists(target); ++i) target = path + ".corrupt." + std::to_string(i);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
}

bool FileUtil::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string FileUtil::Join(const std::string& folder, const std::string& name) {
    // Adds a separator only where one is needed; an absolute name replaces the folder.
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace engine
