#pragma once
#include <string>

namespace host {

// The keys of `pellar view`: the number keys 1 to 9 pick the quality level of that number, from the
// lowest (as many as there are levels), and Escape or Q ends the view. Read after each frame, so the
// next frame draws at the level picked.
class ViewKeys {
public:
    // One line for the person at the window: what the keys and the mouse do.
    static std::string Help();
    // Applies what the frame just stepped pressed; true when the quality level changed.
    bool AfterFrame();
    // Escape or Q went down in the frame just stepped.
    static bool QuitPressed();
};

}  // namespace host
