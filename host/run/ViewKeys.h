#pragma once
#include <string>

namespace host {

// The keys of `pellar view` beyond what the window gives the scene (Escape is its back key): the
// number keys 1 to 9 pick the quality level of that number, from the lowest. Read after each frame,
// so the next frame draws at the level picked.
class ViewKeys {
public:
    // One line for the person at the window: what the keys and the mouse do.
    static std::string Help();
    // Applies what the frame just stepped pressed; true when the quality level changed.
    bool AfterFrame();
};

}  // namespace host
