/*
 * Creates the one OpenGL ES 3.1 context that the engine draws with: headless through EGL, with a
 * framebuffer object as back buffer, or in an SDL window with the window's own. Both factories
 * fill a device step by step and publish it in current after the last step. A failure sets error
 * and returns nullptr, and the destructor undoes what was made so far. A published device gets a
 * new generation number, which owners of GL objects such as GraphicsBuffer check through IsAlive
 * before deleting or reusing them.
 */
#include "engine/render/GraphicsDevice.h"

#define EGL_NO_X11
#define MESA_EGL_NO_X11_HEADERS
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl31.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/render/GlDebug.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/Image.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"

namespace engine {

namespace {
// At most one device is published at a time. Generations count up from 1, so 0 can mean no device,
// and the number of an earlier device never matches a later one.
GraphicsDevice* current = nullptr;
std::uint64_t nextGeneration = 1;
std::uint64_t liveGeneration = 0;

// Finds name only as a whole word of a space-separated list. Looking for "EGL_KHR_image" passes
// over "EGL_KHR_image_base", because the match is followed by '_' and not by a space or the end. A
// null list counts as empty.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}
} // namespace

GraphicsDevice* GraphicsDevice::Current() { return current; }

bool GraphicsDevice::IsAlive(std::uint64_t gen) { return gen != 0 && gen == liveGeneration; }

// The order of the steps matters: the context needs an initialised display, and the GL queries and
// the back buffer need the context to be current.
std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateHeadless(int width, int height, std::string& error) {
    if (current) {
        error = "a graphics device already exists";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        error = fmt::format("invalid back buffer size {}x{}", width, height);
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> dev(new GraphicsDevice());
    dev->headless = true;
    dev->width = width;
    dev->height = height;

    // Without a vendor for the surfaceless platform the calls below fail; their error names the call and
    // the EGL code, and the hint says why.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Client extensions can be asked for before any display exists. Where EGL cannot list them the
    // query returns null, and the hint is added as well.
    const std::string hint = HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")
                                 ? ""
                                 : "; EGL lists no EGL_MESA_platform_surfaceless (no headless EGL driver here?)";
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = GlDebug::EglFailure("eglGetProcAddress(eglGetPlatformDisplayEXT)") + hint;
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = GlDebug::EglFailure("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)") + hint;
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = GlDebug::EglFailure("eglInitialize") + hint;
        return nullptr;
    }
    dev->eglDisplay = display;  // from here on the destructor cleans up
    // No EGL surface is made here, so the context has to be able to become current without one, as
    // eglMakeCurrent does below.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "EGL_KHR_surfaceless_context is not supported by the EGL display";
        return nullptr;
    }
    // Selects the kind of context that eglCreateContext makes on this thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = GlDebug::EglFailure("eglBindAPI(EGL_OPENGL_ES_API)");
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Only a failed call ends here. Finding no match is a success with a count of 0, which is
    // handled next.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount)) {
        error = GlDebug::EglFailure("eglChooseConfig");
        return nullptr;
    }
    if (configCount == 0) config = nullptr;  // a configless context is fine: we never draw to an EGL surface
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = GlDebug::EglFailure("eglCreateContext(OpenGL ES 3.1)");
        return nullptr;
    }
    dev->eglContext = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = GlDebug::EglFailure("eglMakeCurrent");
        return nullptr;
    }
    if (!dev->QueryContext(error)) return nullptr;
    if (!dev->CreateBackbuffer(error)) return nullptr;
    // Reached only when all steps have passed, so a failed attempt neither becomes current nor
    // uses up a generation.
    dev->generation = nextGeneration++;
    liveGeneration = dev->generation;
    current = dev.get();
    return dev;
}

// Tells whether a window could be seen, and starts SDL's video on the way. The flag is set only
// after both start-up calls succeed. If the GL library fails to load, the video subsystem is shut
// down again, so a later call can retry from the beginning.
bool GraphicsDevice::DisplayAvailable(std::string& error) {
    // SDL's video and its GL library stay up for the rest of the process once started, for the same
    // reason as the EGL display below: unloading would unload Mesa's driver, whose process-lifetime
    // allocations could then no longer be named in leak reports.
    static bool sdlVideoStarted = false;
    if (!sdlVideoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("SDL_InitSubSystem(SDL_INIT_VIDEO) failed: {}", SDL_GetError());
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = fmt::format("SDL_GL_LoadLibrary failed: {}", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        sdlVideoStarted = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // SDL can fall back to a driver that shows nothing, which counts as no display unless
    // SDL_VIDEODRIVER asked for it. The variable may hold a list, hence the substring search:
    // "x11,offscreen" permits offscreen.
    if (invisible && !(asked && std::strstr(asked, driver))) {
        error = fmt::format("no display to open a window on (SDL found none and would use its invisible \"{}\" "
                            "driver); set DISPLAY or WAYLAND_DISPLAY, or render headless",
                            driver);
        return false;
    }
    return true;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateWindowed(const std::string& title, int width, int height,
                                                               std::string& error) {
    if (current) {
        error = "a graphics device already exists";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        error = fmt::format("invalid window size {}x{}", width, height);
        return nullptr;
    }
    if (!DisplayAvailable(error)) return nullptr;
    // Taller than the display (a phone's 1080x2340 on a monitor): shown smaller, same aspect, with
    // room for the window's frame.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double room = 0.9;
        // One factor for both sides keeps the aspect, and the 1.0 prevents enlarging. A 1080x2340
        // window on a usable area of 1920x1080 gives the smallest of 1.0, 1.6 and about 0.415, so
        // the window becomes 448 wide and about 972 high.
        const double scale = std::min({1.0, room * usable.w / width, room * usable.h / height});
        if (scale < 1.0) {
            width = std::max(1, static_cast<int>(width * scale));
            height = std::max(1, static_cast<int>(height * scale));
        }
    }
    std::unique_ptr<GraphicsDevice> dev(new GraphicsDevice());
    dev->headless = false;
    dev->width = width;
    dev->height = height;
    // These must come before SDL_CreateWindow, which picks the window's pixel format from them;
    // set afterwards they would not change this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!win) {
        error = fmt::format("SDL_CreateWindow failed: {}", SDL_GetError());
        return nullptr;
    }
    // Stored at once, as is the context below, so that the destructor frees them when a later step
    // fails.
    dev->window = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        error = fmt::format("SDL_GL_CreateContext(OpenGL ES 3.1) failed: {}", SDL_GetError());
        return nullptr;
    }
    dev->sdlContext = ctx;
    if (SDL_GL_MakeCurrent(win, ctx) != 0) {
        error = fmt::format("SDL_GL_MakeCurrent failed: {}", SDL_GetError());
        return nullptr;
    }
    int drawableW = width, drawableH = height;
    // On a high-density display the drawable has more pixels than the window has units. The
    // device's size is in pixels, since ReadBackbuffer passes it to GL.
    SDL_GL_GetDrawableSize(win, &drawableW, &drawableH);
    dev->width = drawableW;
    dev->height = drawableH;
    if (!dev->QueryContext(error)) return nullptr;
    // Framebuffer 0 is the window's own back buffer, so nothing is created for it.
    dev->backbufferFbo = 0;
    dev->generation = nextGeneration++;
    liveGeneration = dev->generation;
    current = dev.get();
    return dev;
}

// Checks the version of the current context and records its limits and names. Context 3.0 is
// refused, 3.1 and 3.2 pass. Both factories call it after making the context current, because GL
// answers nothing without one.
bool GraphicsDevice::QueryContext(std::string& error) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || major < 3 || (major == 3 && minor < 1)) {
        error = fmt::format("OpenGL ES 3.1 or later is required; the context is {}",
                            version ? version : "unknown (glGetString(GL_VERSION) returned nothing)");
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName = fmt::format("{} / {}", version, renderer ? renderer : "?");
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // GLES 3.1 lets a device offer no storage blocks to fragment shaders (many phones' GPUs do not).
    GLint fragmentBlocks = 0;
    glGetIntegerv(GL_MAX_FRAGMENT_SHADER_STORAGE_BLOCKS, &fragmentBlocks);
    storageBuffers = fragmentBlocks > 0;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    // Vendor, renderer and version are joined by line breaks, so a change in one of them gives a
    // different id.
    driverId = fmt::format("{}\n{}\n{}", vendor ? vendor : "?", renderer ? renderer : "?", version);
    // Mesa offers none when its own shader disk cache is off.
    GLint binaryFormats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
    programBinaries = binaryFormats > 0;
    // One check covers all the queries above, as GL holds its error flags until they are read.
    const std::string glError = GlDebug::TakeGlErrors("context query");
    if (!glError.empty()) {
        error = glError;
        return false;
    }
    return true;
}

// Builds the headless back buffer from the device's width and height, which must be set
// beforehand: 8-bit RGBA colour, with 24-bit depth and 8-bit stencil in one shared renderbuffer.
// On success its framebuffer stays bound.
bool GraphicsDevice::CreateBackbuffer(std::string& error) {
    GlDebug::TakeGlErrors("before back buffer creation");  // earlier work's errors are not this one's
    glGenFramebuffers(1, &backbufferFbo);
    glGenRenderbuffers(1, &backbufferColor);
    glGenRenderbuffers(1, &backbufferDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, backbufferColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, backbufferDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, backbufferFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backbufferColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, backbufferDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Taken in either case: an error left pending would fail the next, sound creation.
    const std::string glError = GlDebug::TakeGlErrors("back buffer creation");
    if (status != GL_FRAMEBUFFER_COMPLETE || !glError.empty()) {
        // An incomplete framebuffer is reported in preference to a GL error, since its message
        // also gives the size.
        error = status != GL_FRAMEBUFFER_COMPLETE
                    ? fmt::format("glCheckFramebufferStatus(back buffer {}x{}) failed: 0x{:04X}", width, height, status)
                    : glError;
        DestroyBackbuffer();  // no half-made buffer to draw into
        return false;
    }
    return true;
}

// Zeroing the names makes a second call do nothing, so the destructor can call this whether or not
// a buffer was made. It needs the device's context to be current.
void GraphicsDevice::DestroyBackbuffer() {
    if (backbufferFbo) glDeleteFramebuffers(1, &backbufferFbo);
    if (backbufferColor) glDeleteRenderbuffers(1, &backbufferColor);
    if (backbufferDepth) glDeleteRenderbuffers(1, &backbufferDepth);
    backbufferFbo = backbufferColor = backbufferDepth = 0;
}

// For a window the arguments are only checked for being positive, and the size is then read from
// SDL in pixels. Headless, a new size means new renderbuffers, so the old picture is lost; the
// same size keeps it.
bool GraphicsDevice::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        Log::Warning(fmt::format("GraphicsDevice: ignored resize to {}x{}", newWidth, newHeight));
        return false;
    }
    if (!headless) {
        int w = newWidth, h = newHeight;
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
        width = w;
        height = h;
        return true;
    }
    if (newWidth == width && newHeight == height) return true;
    DestroyBackbuffer();
    width = newWidth;
    height = newHeight;
    std::string error;
    if (!CreateBackbuffer(error)) {
        Log::Error("GraphicsDevice: " + error);
        return false;
    }
    return true;
}

void GraphicsDevice::Present() {
    // A headless device has no window to swap, so its picture stays in the framebuffer object,
    // ready to be read.
    if (!headless) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

void GraphicsDevice::SetSwapInterval(int interval) {
    if (!headless) SDL_GL_SetSwapInterval(interval);
}

// Reads the whole back buffer as 4 bytes a pixel, top row first in the result. With a window, call
// it before Present: after a swap the contents of the back buffer are undefined. The back buffer
// stays bound for reading.
bool GraphicsDevice::ReadBackbuffer(Image& image) const {
    image.Resize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backbufferFbo);
    // GL_BACK names a buffer of the window's framebuffer only. The headless framebuffer object
    // reads from its colour attachment by default and would reject it.
    if (!headless) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    const std::string glError = GlDebug::TakeGlErrors("glReadPixels(back buffer)");
    if (!glError.empty()) {
        Log::Error("GraphicsDevice: " + glError);
        return false;
    }
    image.FlipVertically();  // GL rows start at the bottom
    return true;
}

GraphicsDevice::~GraphicsDevice() {
    // Empties the tallies in one go. Allocations that outlive the device then find another
    // generation in Clear and subtract nothing.
    GpuMemory::DeviceGone(generation);
    // From here IsAlive is false for this device's generation, so owners that outlive it skip
    // their GL delete calls. A device that failed part way was never current and leaves both
    // values alone.
    if (current == this) {
        current = nullptr;
        liveGeneration = 0;
    }
    if (eglDisplay) {
        auto display = static_cast<EGLDisplay>(eglDisplay);
        if (eglContext) {
            // Deleting the buffers needs the context, so this comes before it is released. The
            // release in turn comes before eglDestroyContext, which would only mark a current
            // context for later deletion.
            DestroyBackbuffer();
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, static_cast<EGLContext>(eglContext));
        }
        // The display is left initialised: it is one per process and the next device reuses it, and
        // eglTerminate would unload Mesa's driver, after which leak reports can no longer name the
        // driver's process-lifetime allocations (so their suppressions stop matching).
        eglReleaseThread();
    }
    // The windowed counterpart: the context goes before the window it was made for. SDL's video
    // itself stays up for the next device.
    if (window) {
        if (sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    }
}

} // namespace engine
