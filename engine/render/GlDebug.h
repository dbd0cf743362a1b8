#pragma once
#include <string>

namespace engine {

// Names for EGL and GL error codes, so that a failure message says which call failed and how:
// "eglInitialize failed: EGL_NOT_INITIALIZED (0x3001)".
class GlDebug {
public:
    static const char* EglErrorName(int code);
    static const char* GlErrorName(unsigned int code);
    // "<call> failed: <NAME> (0x....)" for the current EGL error.
    static std::string EglFailure(const char* call);
    // Reads and clears every pending GL error; returns "" when there was none, else "<call> failed: <NAMES>".
    static std::string TakeGlErrors(const char* call);
};

} // namespace engine
