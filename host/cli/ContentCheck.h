#pragma once
#include <string>
#include <vector>

namespace host {

// Loads everything of a content folder the way runs would and says what is wrong with it: the build
// list and every scene of it, every other scene, template, material, mesh, render texture and data
// asset file (told apart by their keys; a JSON file of another shape, such as a stand-in's settings,
// is checked where something names it), every texture, mesh and video file, and the catalog's rules (scene paths that yield a
// name, names unique, every wallpaper's scene in the build under its name, lists long enough for the
// screens and reminders that read them). Each fault is one line, "FILE: JSON.PATH: what was wrong"
// for a file's own faults. Main thread; it makes an engine of its own, so no engine may be running.
class ContentCheck {
public:
    struct Result {
        std::vector<std::string> faults;
        int files = 0;   // files looked at
        int scenes = 0;  // scenes loaded
        bool Passed() const { return faults.empty(); }
    };

    static Result Run(const std::string& contentDir);
};

}  // namespace host
