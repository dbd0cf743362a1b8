#include "tests/support/PlaceholderPreviews.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Links every entry of from into to but the one named skip, which becomes a real folder.
void LinkAllBut(const fs::path& from, const fs::path& to, const std::string& skip, std::error_code& ec) {
    fs::create_directories(to / skip, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (ec) return;
        if (e.path().filename() == skip) continue;
        fs::create_symlink(e.path(), to / e.path().filename(), ec);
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
    LinkAllBut(shipped, root, "catalog", ec);
    if (!ec) LinkAllBut(shipped / "catalog", root / "catalog", "previews", ec);
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "catalog/previews", ec)) {
        if (ec) break;
        const fs::path name = e.path().filename();
        const fs::path to = root / "catalog/previews" / name;
        const std::string ext = name.extension().string();
        if (ext == ".png") fs::create_symlink(placeholders / name, to, ec);
        else if (ext == ".mp4") fs::create_symlink(clip, to, ec);
        else fs::create_symlink(e.path(), to, ec);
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
    // Made on first use; the links go with the process.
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
