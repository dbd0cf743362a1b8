#pragma once
#include <string_view>

namespace engine {

// Log lines that must appear once per cause, not once per frame: a missing shader or texture, a camera
// that cannot render. The key names the cause; the text goes to the engine's log the first time only
// in the life of the running engine.
class LogOnce {
public:
    static void Warning(std::string_view key, std::string_view text);
    static void Error(std::string_view key, std::string_view text);
    // Lets a cause be logged again (the camera rendered fine in between).
    static void Forget(std::string_view key);
};

} // namespace engine
