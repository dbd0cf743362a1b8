/*
 * Maps a family and style to an opened face. The first lookup scans the search folders into an
 * index of paths and names; Find scores its entries, opens the winner and keeps it in a map by
 * path. Adding a folder only invalidates the index, so faces already opened and pointers to them
 * survive the rescan.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/Content.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/ui/FontFace.h"

namespace engine::ui {

namespace {
const char* SYSTEM_FOLDERS[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

bool IsFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf";
}
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

// Initialised on first call and not shut down here, so the handle still stands when the static
// library object destroys its faces at exit.
FT_LibraryRec_* FontLibrary::FreeType() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}

void FontLibrary::AddSearchFolder(const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return;
    folders.push_back(folder);
    indexed = false;
}

void FontLibrary::BuildIndex() {
    index.clear();
    // Root order sets priority: added folders, then content, then system. Find keeps the earliest
    // of equal entries, so an added folder's copy wins over a system one.
    std::vector<std::string> roots = folders;
    const std::string contentFonts = Content::Root().empty() ? std::string() : FileUtil::Join(Content::Root(), "fonts");
    if (!contentFonts.empty()) roots.push_back(contentFonts);
    for (const char* s : SYSTEM_FOLDERS) roots.emplace_back(s);
    std::set<std::string> seen;
    for (const std::string& root : roots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::string> files;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsFontFile(it->path())) continue;
            // A font of the content folder is content: a link out of the folder is not followed.
            std::string why;
            if (root == contentFonts &&
                Content::FilePath("fonts/" + std::filesystem::relative(it->path(), root, ec).generic_string(), &why).empty()) {
                Log::Warning(it->path().string() + ": " + why + "; the font is left out");
                continue;
            }
            files.push_back(it->path().string());
        }
        // Sorted per root, since directory iteration order is unspecified and sorting across roots
        // would lose their priority.
        std::sort(files.begin(), files.end());  // the same pick on every machine with the same files
        for (const std::string& file : files) {
            // Overlapping roots can yield the same path twice; only the first is indexed.
            if (!seen.insert(file).second) continue;
            FT_Face face = nullptr;
            // Opened just to read the names of the file's first face; files FreeType rejects are
            // left out without a message.
            if (FT_New_Face(FreeType(), file.c_str(), 0, &face) || !face) continue;
            index.push_back({file, face->family_name ? face->family_name : "", face->style_name ? face->style_name : ""});
            FT_Done_Face(face);
        }
    }
    indexed = true;
}

FontFace* FontLibrary::Find(const std::string& family, const std::string& style, std::string& error) {
    if (!indexed) BuildIndex();
    const Entry* best = nullptr;
    int bestScore = -1;
    for (const Entry& e : index) {
        if (e.family != family) continue;
        // Exact style scores 3, Regular or Book 2, anything else 1. Asking for Medium where only
        // Bold and Regular exist gives 1 and 2, so Regular is taken.
        const int score = e.style == style ? 3 : e.style == "Regular" || e.style == "Book" ? 2 : 1;
        if (score > bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (!best) {
        error = "no font file of the family \"" + family + "\" was found (install its package with scripts/setup)";
        return nullptr;
    }
    // Keyed by path, not by request, so two styles that fall back to one file share a face.
    auto it = open.find(best->path);
    if (it != open.end()) return it->second.get();
    FontFace* face = FontFace::Open(best->path, error);
    if (!face) return nullptr;
    // The map takes ownership; callers get a plain pointer they must not delete.
    open[best->path].reset(face);
    return face;
}

std::vector<std::string> FontLibrary::Families() {
    if (!indexed) BuildIndex();
    // The set removes the repeats a family has from its several styles and sorts the names.
    std::set<std::string> names;
    for (const Entry& e : index) names.insert(e.family);
    return {names.begin(), names.end()};
}

}  // namespace engine::ui
