#pragma once
#include <string_view>

namespace engine {

// Programmer errors: a call the engine's rules forbid (destroying at once while the engine walks its
// lists, stepping from inside a step). Bad input is not one of them: it is logged where it is read.
// A failed check names the condition, the message and the place. Debug builds and the tests end the
// process there; a release build logs it as an error and the caller takes its safe way out.
class Assert {
public:
    static bool Fatal();
    static void SetFatal(bool fatal);
    // The place comes as the macro's __FILE__, __LINE__ and __func__: std::source_location is not in
    // every compiler we build with (the fuzz targets' clang lacks it).
    static void Fail(const char* condition, std::string_view message, const char* file, int line, const char* function);
    // After a failed check whose caller has no safe way out (it must hand back a reference to
    // something that is not there): ends the process in every build, the failure already reported.
    [[noreturn]] static void NoSafeWayOut();
};

}  // namespace engine

// True when condition holds; else reports the failure (see Assert) and, when that returns, false.
#define PELLAR_ASSERT(condition, message)                                                                   \
    (static_cast<bool>(condition)                                                                           \
         ? true                                                                                             \
         : (::engine::Assert::Fail(#condition, message, __FILE__, __LINE__, __func__), false))
