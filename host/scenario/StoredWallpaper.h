#pragma once
#include <string>

namespace host {

// What one wallpaper file of a data folder holds, read for a check from outside the app: nothing is
// logged and nothing is written, so looking does not change what the run itself sees.
struct StoredWallpaper {
    enum class State { Name, NoFile, NullName, Unreadable };

    State state = State::NoFile;
    std::string name;   // State::Name: the stored scene name
    std::string error;  // State::Unreadable: what is wrong with the file

    static StoredWallpaper Read(const std::string& dataDir, const std::string& fileName);

    // True when the file holds exactly this name (a missing file holds none, not the empty name).
    bool Holds(const std::string& expected) const { return state == State::Name && name == expected; }
    // "\"Ocean\"", "no file", "a null name", "an unreadable file (...)": for failure lines.
    std::string Describe() const;
};

}  // namespace host
