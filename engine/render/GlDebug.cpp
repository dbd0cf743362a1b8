/*
 * Turns EGL and GL error codes into text for log and failure messages. The two name functions map
 * a code to its constant's name, and the other two fetch the pending error themselves and put the
 * name of the failed call in front. Fetching also clears the error, so each one can be reported
 * only once.
 */
#include "engine/render/GlDebug.h"

#include <EGL/egl.h>
#include <GLES3/gl31.h>
#include <fmt/format.h>

namespace engine {

// The names are string literals, so callers may keep the pointer. A code not listed still gets a
// text, never a null pointer.
const char* GlDebug::EglErrorName(int code) {
    switch (code) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default: return "unknown EGL error";
    }
}

const char* GlDebug::GlErrorName(unsigned int code) {
    switch (code) {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
    }
}

// eglGetError tells only about the latest EGL call on this thread. Call this right after the one
// that failed, because another EGL call in between would replace the code.
std::string GlDebug::EglFailure(const char* call) {
    const EGLint code = eglGetError();
    return fmt::format("{} failed: {} (0x{:04X})", call, EglErrorName(code), static_cast<unsigned>(code));
}

// GL errors stay pending until read, so the result can include errors of calls made before the
// named one. Taking them once beforehand and dropping the result avoids that.
std::string GlDebug::TakeGlErrors(const char* call) {
    std::string names;
    // glGetError returns one flag per call; a lost context can return errors forever, hence the bound.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (!names.empty()) names += ", ";
        names += fmt::format("{} (0x{:04X})", GlErrorName(e), e);
    }
    if (names.empty()) return {};
    // Two pending flags read as "glX failed: GL_INVALID_ENUM (0x0500), GL_INVALID_VALUE (0x0501)"
    // when call is "glX".
    return fmt::format("{} failed: {}", call, names);
}

} // namespace engine
