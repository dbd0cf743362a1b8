#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "host/run/RenderOutputs.h"

namespace engine {
class Engine;
class GraphicsDevice;
class Image;
class SceneRenderer;
class VideoEncoder;
class WindowInput;
}  // namespace engine
namespace engine::ui {
class UiRenderer;
}

namespace host {

class HostRun;
class RenderProgress;

// Rendering of one host run. Without any output asked for a run does not render at all (logic runs
// and scenarios stay cheap); a `screenshot` scenario command starts headless rendering on demand.
// Headless runs render at the screen size through Mesa's surfaceless EGL; a window run uses the
// window's size and the real clock as frame time, paced to the target frame rate (60 when unset).
// A run on the null backend draws every frame on a null device and keeps no pixels: its screenshots,
// recordings and frame read-backs fail, saying so, rather than give a black picture.
// The run owns it (HostRun::Renderer).
class RunRenderer {
public:
    explicit RunRenderer(const RenderOutputs& outputs);
    ~RunRenderer();
    RunRenderer(const RunRenderer&) = delete;
    RunRenderer& operator=(const RunRenderer&) = delete;

    const RenderOutputs& Outputs() const { return outputs; }

    // The run's calls. Start fails, naming the failed call, when a device is needed and cannot be
    // created; Finish writes the still and the video's end; End ends the run's engine, then the
    // renderer and the device (DrawingTeardown's order).
    bool Start(HostRun& run);
    void AfterFrame(HostRun& run);
    void Finish(HostRun& run);
    void End(std::unique_ptr<engine::Engine>& engine);

    bool Rendering() const { return renderer != nullptr && !onDemand; }
    // Starts headless rendering now when the run does not render yet, drawing the current frame.
    [[nodiscard]] bool EnsureRendering(HostRun& run, std::string& error);
    // The current frame as PNG (rendering it first when nothing is drawn yet or a window showed it).
    [[nodiscard]] bool Screenshot(HostRun& run, const std::string& path, std::string& error);
    // The frame just stepped, as it is drawn, into image. A run that renders its frames reads it back
    // (drawing it again when a window has shown it); one that renders nothing draws it now on a
    // headless device made on first use and kept for the next time, which draws nothing else. A
    // rare still of a run that draws nothing so stays cheap. False, with why, when it cannot.
    [[nodiscard]] bool ReadCurrentFrame(HostRun& run, engine::Image& image, std::string& error);
    // Steps frames for this much engine time and writes each of them to an MP4 at the run's frame
    // rate (starting headless rendering when the run does not render yet).
    [[nodiscard]] bool Record(HostRun& run, const std::string& path, double seconds, std::string& error);
    // What the last Record wrote.
    int RecordedFrames() const { return recordedFrames; }
    const std::string& RecordedCodec() const { return recordedCodec; }

    // What the last run wrote: frames, shots, the codec of its video; and whether an output failed.
    int FramesRendered() const { return framesRendered; }
    int ShotsWritten() const { return shotsWritten; }
    const std::string& VideoCodec() const { return videoCodec; }
    bool OutputFailed() const { return outputFailed; }

private:
    [[nodiscard]] bool CreateDevice(HostRun& run, bool window, std::string& error);
    void WriteOutputs(HostRun& run);
    void PaceWindow(HostRun& run);
    // Everything but the scene renderer and the device, or everything (drawing too).
    void Release(bool drawing = true);

    RenderOutputs outputs;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> uiRenderer;
    std::unique_ptr<engine::WindowInput> windowInput;
    std::unique_ptr<engine::VideoEncoder> video;
    std::unique_ptr<RenderProgress> progress;
    std::unique_ptr<engine::Image> frame;  // kept between frames: read-backs reuse its pixels
    std::chrono::steady_clock::time_point lastFrame;
    bool shownSinceRender = false;
    bool onDemand = false;  // the device draws only when asked: the engine's frames do not render
    bool outputFailed = false;
    int framesRendered = 0;
    bool firstFrameRead = false;
    int shotsWritten = 0;
    int recordedFrames = 0;
    std::string recordedCodec;
    std::string videoCodec;
};

}  // namespace host
