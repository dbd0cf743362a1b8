#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Image;
class RenderBackend;

// The surface everything is drawn on, the backend that draws, and the screen's back buffer.
//
// Headless: Mesa's surfaceless EGL platform with an offscreen target as the back buffer (this machine,
// CI, `pellar render`). Windowed: an SDL2 window with a GLES context, its default framebuffer as the back
// buffer. Both draw through the GLES backend. Null: no context at all; the null backend draws nothing
// and records what it was asked (logic and layout tests).
//
// One device is current at a time, on the main thread. GPU objects remember the device generation they
// were made under and are deleted only while that device is still alive (destroying the context frees
// them all anyway).
class GraphicsDevice {
public:
    // On failure returns nullptr and sets error to a readable message naming the failed call and its
    // error code, e.g. "eglInitialize failed: EGL_NOT_INITIALIZED (0x3001)".
    [[nodiscard]] static std::unique_ptr<GraphicsDevice> CreateHeadless(int width, int height, std::string& error);
    // Whether a window can be shown: SDL's video starts (once per process) and finds a display. False
    // with why when it only has an invisible driver that SDL_VIDEODRIVER did not ask for by name.
    [[nodiscard]] static bool DisplayAvailable(std::string& why);
    // A window of width x height, made smaller (keeping the aspect) when the display cannot show it
    // whole. Fails, saying so, when there is no display: SDL would otherwise fall back to an invisible
    // window, unless SDL_VIDEODRIVER asks for such a driver (offscreen, dummy) by name.
    [[nodiscard]] static std::unique_ptr<GraphicsDevice> CreateWindowed(const std::string& title, int width, int height,
                                                                        std::string& error);
    // A device of the null backend (a NullBackend): headless, with every capability, drawing nothing.
    [[nodiscard]] static std::unique_ptr<GraphicsDevice> CreateNull(int width, int height, std::string& error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    static GraphicsDevice* Current();
    // The current device's backend; nullptr with no device.
    static RenderBackend* CurrentBackend();
    RenderBackend& Backend() { return *backend; }
    // True while the device of this generation exists (generation 0 is never alive).
    static bool IsAlive(std::uint64_t generation);
    std::uint64_t Generation() const { return generation; }

    bool IsHeadless() const { return headless; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Headless: reallocates the offscreen back buffer. Windowed: records the size the window now has.
    bool Resize(int newWidth, int newHeight);

    // Render target the screen is drawn to (0: the window's own).
    unsigned int BackbufferTarget() const { return backbufferTarget; }
    // False only for a headless device whose back buffer could not be made again.
    bool HasBackbuffer() const { return !headless || backbufferTarget != 0; }
    // Shows the frame (window: swap buffers; headless: nothing to show).
    void Present();
    // Window only: whether swaps wait for the display (frame pacing does the rest).
    void SetSwapInterval(int interval);

    // Reads the back buffer into image (rows top to bottom). Returns false with a log line on failure.
    bool ReadBackbuffer(Image& image) const;

    const std::string& RendererName() const { return rendererName; }
    int MaxSamples() const { return maxSamples; }
    // Whether fragment shaders can read structured buffers (shader storage blocks).
    bool SupportsStorageBuffers() const { return storageBuffers; }
    // Makes this device behave as one without them (tests, and runs that check the fallbacks).
    void DisableStorageBuffers() { storageBuffers = false; }
    // What a driver's program binaries are valid for: vendor, renderer and version, one a line.
    const std::string& DriverId() const { return driverId; }
    // Whether linked programs can be read back and given to the driver again (binary formats > 0).
    bool SupportsProgramBinaries() const { return programBinaries; }
    // Makes this device behave as one without program binaries (tests of the cache's absence).
    void DisableProgramBinaries() { programBinaries = false; }
    // SDL_Window* of a windowed device, else nullptr; the window host polls its events.
    void* NativeWindow() const { return window; }

private:
    GraphicsDevice() = default;
    [[nodiscard]] bool CreateBackbuffer(std::string& error);
    void DestroyBackbuffer();
    // Takes the backend's capabilities and makes the device current.
    [[nodiscard]] bool Start(std::unique_ptr<RenderBackend> drawing, std::string& error);

    bool headless = true;
    int width = 0;
    int height = 0;
    std::uint64_t generation = 0;
    std::string rendererName;
    int maxSamples = 0;
    bool storageBuffers = false;
    std::string driverId;
    bool programBinaries = false;
    std::unique_ptr<RenderBackend> backend;

    // EGL (headless)
    void* eglDisplay = nullptr;
    void* eglContext = nullptr;
    // SDL (window)
    void* window = nullptr;
    void* sdlContext = nullptr;

    unsigned int backbufferTarget = 0;
};

} // namespace engine
