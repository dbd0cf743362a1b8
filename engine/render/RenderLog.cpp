/*
 * Passes each line to the installed sink, or to stderr when there is none. The three plain calls
 * go straight to Write; the Once pair asks FirstTime first. One mutex guards the sink and the seen
 * keys, both held in a function-local static.
 */
#include "engine/render/RenderLog.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    RenderLog::Sink sink;
    std::set<std::string, std::less<>> seen;
};
State& GetState() {
    static State state;
    return state;
}
// Warnings and errors share one key set: a key used by WarningOnce also silences ErrorOnce until
// ResetOnce.
bool FirstTime(std::string_view key) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.seen.find(key) != s.seen.end()) return false;
    s.seen.emplace(key);
    return true;
}
} // namespace

void RenderLog::SetSink(Sink sink) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void RenderLog::Write(Level level, std::string_view text) {
    State& s = GetState();
    Sink sink;
    {
        // Copied under the lock but called after it is released: a sink that logs or calls SetSink
        // would otherwise deadlock on this non-recursive mutex.
        std::lock_guard lock(s.mutex);
        sink = s.sink;
    }
    if (sink) {
        sink(level, text);
        return;
    }
    const char* prefix = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void RenderLog::Info(std::string_view text) { Write(Level::Info, text); }
void RenderLog::Warning(std::string_view text) { Write(Level::Warning, text); }
void RenderLog::Error(std::string_view text) { Write(Level::Error, text); }

void RenderLog::WarningOnce(std::string_view key, std::string_view text) {
    if (FirstTime(key)) Write(Level::Warning, text);
}
void RenderLog::ErrorOnce(std::string_view key, std::string_view text) {
    if (FirstTime(key)) Write(Level::Error, text);
}
void RenderLog::ResetOnce() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.seen.clear();
}

} // namespace engine
