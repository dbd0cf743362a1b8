#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
#ifdef NDEBUG
std::atomic<bool> fatal{false};
#else
std::atomic<bool> fatal{true};
#endif
}  // namespace

bool Assert::Fatal() { return fatal.load(); }
void Assert::SetFatal(bool value) { fatal.store(value); }

void Assert::Fail(const char* condition, std::string_view message, const char* file, int line, const char* function) {
    std::string text = "Assertion failed: " + std::string(message) + " (" + condition + ") at " + file + ":" +
                       std::to_string(line) + " in " + function;
    Log::Error(text);
    if (!Fatal()) return;
    // The log's sinks may be gone or buffered: say it on standard error too before ending.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

void Assert::NoSafeWayOut() { std::abort(); }

}  // namespace engine
