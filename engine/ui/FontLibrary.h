#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace engine::ui {

class FontFace;

// Finds font files by family and style and keeps every face it opened for the process. It looks in
// the content's fonts/ folder and in the system's font folders (Debian's font packages install
// there). Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();
    static FT_LibraryRec_* FreeType();

    // A folder searched before the system's (tests, content). Forgets the index so it is built again.
    void AddSearchFolder(const std::string& folder);
    // The face of family and style ("Roboto", "Medium"); the family's regular face, or its first,
    // when that style is missing. nullptr with error naming the family when no file has it.
    FontFace* Find(const std::string& family, const std::string& style, std::string& error);
    // The families found, for messages.
    std::vector<std::string> Families();

private:
    FontLibrary() = default;
    void BuildIndex();

    struct Entry {
        std::string path, family, style;
    };
    std::vector<std::string> folders;
    std::vector<Entry> index;
    bool indexed = false;
    std::map<std::string, std::unique_ptr<FontFace>> open;  // by path
};

}  // namespace engine::ui
