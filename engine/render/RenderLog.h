#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Log lines of the render and video code. Goes to stderr until a sink is set; the engine's log sets itself
// as the sink so that render messages land in the one log with everything else.
class RenderLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void SetSink(Sink sink);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Logs text only the first time this key is seen in the process: per-frame failures (a missing shader,
    // a degenerate camera) must not flood the log.
    static void WarningOnce(std::string_view key, std::string_view text);
    static void ErrorOnce(std::string_view key, std::string_view text);
    // Forgets the keys seen so far (tests start from a clean slate).
    static void ResetOnce();

private:
    static void Write(Level level, std::string_view text);
};

} // namespace engine
