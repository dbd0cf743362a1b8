#pragma once
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Problems found while one content file loads, logged as "FILE: JSON.PATH: what was wrong" and
// counted, so the loader can go on with the rest of the file.
class LoadReport {
public:
    explicit LoadReport(std::string path) : file(std::move(path)) {}

    const std::string& File() const { return file; }
    void Error(std::string_view jsonPath, std::string_view message, const SceneObject* context = nullptr);
    // A problem with the whole file (it cannot be read or parsed).
    void FileError(std::string_view message);
    int Errors() const { return errors; }

    // "objects[2]" + "children" -> "objects[2].children"; + "[0]" -> "objects[2].children[0]".
    static std::string Join(std::string_view path, std::string_view step);

private:
    std::string file;
    int errors = 0;
};

}  // namespace engine
