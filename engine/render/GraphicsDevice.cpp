/*
 * Sets up the surface to draw on and its render backend, in a window, offscreen or with no context
 * at all, and tracks the one live device. Each factory checks its arguments, fills a new object
 * step by step and hands it to Start, which reads the capabilities, gives headless devices an
 * offscreen back buffer and only then publishes the device as current. A failure on the way simply
 * returns: the destructor releases whatever the object has recorded so far. Generation numbers let
 * holders of GPU objects ask later whether their device still exists. This shared state has no
 * lock.
 */
#include "engine/render/GraphicsDevice.h"

#define EGL_NO_X11
#define MESA_EGL_NO_X11_HEADERS
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/render/GlDebug.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/Image.h"
#include "engine/core/Log.h"
#include "engine/render/LogOnce.h"
#include "engine/render/NullBackend.h"

namespace engine {

namespace {
// Not owned: the caller holds the device. Start sets it as its last step and the destructor clears
// it.
GraphicsDevice* current = nullptr;
// Counts up and is never reused, so an object from an earlier device cannot mistake a later one
// for its own. It starts at 1 because 0 marks a device that never finished starting.
std::uint64_t nextGeneration = 1;
std::uint64_t liveGeneration = 0;

// Matches whole names in a space-separated list. A plain strstr would also find "EGL_foo" inside
// "EGL_foo_bar"; here the character after the match is '_', so the search moves on. A null list
// counts as empty.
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
// What every way of making a device checks first: one device at a time, and a size to make.
bool MayMake(int width, int height, const char* what, std::string& error) {
    // Only a fully started device is recorded in current, so a failed attempt does not block the
    // next one.
    if (current) {
        error = "a graphics device already exists";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = fmt::format("invalid {} size {}x{}", what, width, height);
        return false;
    }
    return true;
}

} // namespace

GraphicsDevice* GraphicsDevice::Current() { return current; }

RenderBackend* GraphicsDevice::CurrentBackend() { return current ? current->backend.get() : nullptr; }

// With no device liveGeneration is 0, so without the first test generation 0 would count as alive.
bool GraphicsDevice::IsAlive(std::uint64_t gen) { return gen != 0 && gen == liveGeneration; }

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateHeadless(int width, int height, std::string& error) {
    if (!MayMake(width, height, "back buffer", error)) return nullptr;
    std::unique_ptr<GraphicsDevice> dev(new GraphicsDevice());
    dev->headless = true;
    dev->width = width;
    dev->height = height;

    // Without a vendor for the surfaceless platform the calls below fail; their error names the call and
    // the EGL code, and the hint says why.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The client extension string can be null when EGL has none to report; HasExtension then
    // returns false and the hint is added.
    const std::string hint = HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")
                                 ? ""
                                 : "; EGL lists no EGL_MESA_platform_surfaceless (no headless EGL driver here?)";
    // An extension function has to be looked up at run time, since the EGL library need not export
    // it for linking.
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
    // Initialising a display that is already initialised is allowed and succeeds. Later devices
    // depend on that, because the destructor leaves the display up.
    if (!eglInitialize(display, &major, &minor)) {
        error = GlDebug::EglFailure("eglInitialize") + hint;
        return nullptr;
    }
    dev->eglDisplay = display;  // from here on the destructor cleans up
    // Needed by the eglMakeCurrent call below, which binds the context with no surface for drawing
    // or reading.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "EGL_KHR_surfaceless_context is not supported by the EGL display";
        return nullptr;
    }
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = GlDebug::EglFailure("eglBindAPI(EGL_OPENGL_ES_API)");
        return nullptr;
    }
    // Attributes left out take EGL's defaults, and the default surface type asks for window
    // support. A surfaceless display may match nothing, which is a success with a count of 0
    // rather than an error.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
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
    // Recorded before it is made current, so that the destructor destroys it if eglMakeCurrent
    // fails.
    dev->eglContext = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = GlDebug::EglFailure("eglMakeCurrent");
        return nullptr;
    }
    if (!dev->Start(std::make_unique<GlesBackend>(), error)) return nullptr;
    return dev;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateNull(int width, int height, std::string& error) {
    if (!MayMake(width, height, "back buffer", error)) return nullptr;
    std::unique_ptr<GraphicsDevice> dev(new GraphicsDevice());
    // Being headless makes Start ask the null backend for a back buffer too, and keeps Resize,
    // Present and SetSwapInterval away from SDL.
    dev->headless = true;
    dev->width = width;
    dev->height = height;
    if (!dev->Start(std::make_unique<NullBackend>(), error)) return nullptr;
    return dev;
}

// The factories call this last: any context must already be current, and width and height set,
// because the back buffer is made from them. On failure current and liveGeneration stay untouched,
// and the destructor cleans up the backend.
bool GraphicsDevice::Start(std::unique_ptr<RenderBackend> drawing, std::string& error) {
    backend = std::move(drawing);
    RenderBackend::Capabilities caps;
    if (!backend->QueryCapabilities(caps, error)) return false;
    rendererName = std::move(caps.rendererName);
    driverId = std::move(caps.driverId);
    maxSamples = caps.maxSamples;
    storageBuffers = caps.storageBuffers;
    programBinaries = caps.programBinaries;
    // A window draws to its default framebuffer, so its target stays 0.
    if (headless && !CreateBackbuffer(error)) return false;
    generation = nextGeneration++;
    liveGeneration = generation;
    current = this;
    return true;
}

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
            // Undoes the successful video start. The flag stays false, so the next call tries both
            // steps again.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        sdlVideoStarted = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // SDL_VIDEODRIVER may hold a comma-separated list, hence the substring search: "x11,offscreen"
    // accepts the offscreen driver, while an unset variable refuses it.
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
    if (!MayMake(width, height, "window", error)) return nullptr;
    if (!DisplayAvailable(error)) return nullptr;
    // Taller than the display (a phone's 1080x2340 on a monitor): shown smaller, same aspect, with
    // room for the window's frame.
    SDL_Rect usable{};
    // Looks at display 0 only. If its bounds cannot be read, the requested size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double room = 0.9;
        // The tighter side decides, and 1.0 prevents enlarging. For 1080x2340 on a usable
        // 1920x1045 the ratios are 1.6 and about 0.402, so the window becomes 434x940.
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
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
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
    // The drawable is measured in pixels and can differ from the window size asked for. The device
    // keeps the drawable's size, as that is what gets rendered and read back.
    int drawableW = width, drawableH = height;
    SDL_GL_GetDrawableSize(win, &drawableW, &drawableH);
    dev->width = drawableW;
    dev->height = drawableH;
    if (!dev->Start(std::make_unique<GlesBackend>(), error)) return nullptr;
    return dev;
}

// Uses the current width and height. A target of 0 means failure, and the backend's reason is then
// wrapped with the size.
bool GraphicsDevice::CreateBackbuffer(std::string& error) {
    RenderBackend::TargetDesc desc;
    desc.width = width;
    desc.height = height;
    backbufferTarget = backend->CreateRenderTarget(desc, error);
    if (!backbufferTarget) {
        error = fmt::format("back buffer {}x{}: {}", width, height, error);
        return false;
    }
    return true;
}

// Clearing the handle makes a second call harmless, as when the destructor runs after a Resize
// that could not make a new target.
void GraphicsDevice::DestroyBackbuffer() {
    if (backbufferTarget) backend->DeleteRenderTarget(backbufferTarget);
    backbufferTarget = 0;
}

bool GraphicsDevice::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        Log::Warning(fmt::format("GraphicsDevice: ignored resize to {}x{}", newWidth, newHeight));
        return false;
    }
    if (!headless) {
        int w = newWidth, h = newHeight;
        // The arguments only serve as starting values here; SDL's answer is what is stored.
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
        width = w;
        height = h;
        return true;
    }
    if (newWidth == width && newHeight == height) return true;
    // The old target goes first, so two back buffers never take memory together. The price is that
    // a failed creation leaves none, with the new size already recorded.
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
    if (!headless) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

void GraphicsDevice::SetSwapInterval(int interval) {
    if (!headless) SDL_GL_SetSwapInterval(interval);
}

bool GraphicsDevice::ReadBackbuffer(Image& image) const {
    // Sized before the read because the backend writes straight into the pixel buffer. The image
    // therefore changes size even when the read fails.
    image.Resize(width, height);
    std::string error;
    if (!backend->ReadPixels(backbufferTarget, width, height, image.Data(), error)) {
        Log::Error("GraphicsDevice: back buffer: " + error);
        return false;
    }
    image.FlipVertically();  // rows come from the bottom
    return true;
}

// Also runs for half-built devices, so each part is tested before it is released. The order
// matters: backend objects first, then the context, then the window it was made for.
GraphicsDevice::~GraphicsDevice() {
    GpuMemory::DeviceGone(generation);
    if (current == this) {
        current = nullptr;
        liveGeneration = 0;
    }
    // The backend's objects go while its context is current.
    if (backend) {
        DestroyBackbuffer();
        backend.reset();
    }
    if (eglDisplay) {
        auto display = static_cast<EGLDisplay>(eglDisplay);
        if (eglContext) {
            // EGL only marks a context for deletion while it is current, so it is unbound first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, static_cast<EGLContext>(eglContext));
        }
        // The display is left initialised: it is one per process and the next device reuses it, and
        // eglTerminate would unload Mesa's driver, after which leak reports can no longer name the
        // driver's process-lifetime allocations (so their suppressions stop matching).
        eglReleaseThread();
    }
    if (window) {
        if (sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext));
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    }
}

} // namespace engine
