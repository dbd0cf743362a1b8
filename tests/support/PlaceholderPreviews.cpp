#include "tests/support/PlaceholderPreviews.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Puts the file or folder from at to: files as hard links (or copies across file systems), never as
// symbolic links, which the content folder refuses when they lead out of it.
void Place(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (fs::is_directory(from, ec)) {
        fs::create_directories(to, ec);
        for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
            if (ec) return;
            Place(e.path(), to / e.path().filename(), ec);
            if (ec) return;
        }
        return;
    }
    fs::create_hard_link(from, to, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(from, to, ec);
    }
}

// Places every entry of from into to but the one named skip, which becomes an empty folder.
void PlaceAllBut(const fs::path& from, const fs::path& to, const std::string& skip, std::error_code& ec) {
    fs::create_directories(to / skip, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (ec) return;
        if (e.path().filename() == skip) continue;
        Place(e.path(), to / e.path().filename(), ec);
        if (ec) return;
    }
}

std::string Make() {
    const fs::path shipped = fs::path(PELLAR_SOURCE_DIR) / "content";
    const fs::path placeholders = fs::path(PELLAR_SOURCE_DIR) / "tests/support/previews";
    const fs::path clip = fs::path(PELLAR_SOURCE_DIR) / "tests/scenarios/anim_content/videos/clip.mp4";
    const fs::path root = fs::temp_directory_path() / ("pellar-placeholder-content-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(root, ec);
    PlaceAllBut(shipped, root, "catalog", ec);
    if (!ec) PlaceAllBut(shipped / "catalog", root / "catalog", "previews", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "catalog/previews", ec)) {
        if (ec) break;
        const fs::path name = e.path().filename();
        const fs::path to = root / "catalog/previews" / name;
        const std::string ext = name.extension().string();
        if (ext == ".png") Place(placeholders / name, to, ec);
        else if (ext == ".mp4") Place(clip, to, ec);
        else Place(e.path(), to, ec);
        if (!ec && ext == ".png" && !fs::exists(placeholders / name)) {
            std::cerr << "No placeholder for " << name << ": make them with scripts/make_test_previews.py\n";
            return {};
        }
    }
    if (ec) {
        std::cerr << "The placeholder content " << root << " cannot be made: " << ec.message() << "\n";
        return {};
    }
    return root.string();
}

}  // namespace

const std::string& PlaceholderPreviewContent() {
    // Made on first use; the folder goes with the process.
    static const struct Folder {
        std::string root = Make();
        ~Folder() {
            std::error_code ec;
            if (!root.empty()) fs::remove_all(root, ec);
        }
    } folder;
    return folder.root;
}

}  // namespace testing_support
