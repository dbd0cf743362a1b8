/*
 * Keeps the keys already logged in a set that belongs to the current engine context, and passes a
 * text on to the log only when its key is not yet in that set.
 */
#include "engine/render/LogOnce.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Seen {
    std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a string each
    // frame.
    std::set<std::string, std::less<>> keys;
};
// Once per engine: a new run logs its causes afresh.
Seen& GetSeen() { return EngineContext::Current().Part<Seen>(); }
bool FirstTime(std::string_view key) {
    Seen& s = GetSeen();
    // Test and insert share one lock, so two threads bringing the same new key cannot both log.
    std::lock_guard lock(s.mutex);
    if (s.keys.find(key) != s.keys.end()) return false;
    s.keys.emplace(key);
    return true;
}
} // namespace

void LogOnce::Warning(std::string_view key, std::string_view text) {
    if (FirstTime(key)) Log::Warning(text);
}

void LogOnce::Error(std::string_view key, std::string_view text) {
    if (FirstTime(key)) Log::Error(text);
}

void LogOnce::Forget(std::string_view key) {
    Seen& s = GetSeen();
    std::lock_guard lock(s.mutex);
    if (auto it = s.keys.find(key); it != s.keys.end()) s.keys.erase(it);
}

} // namespace engine
