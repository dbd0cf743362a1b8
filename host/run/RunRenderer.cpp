/*
 * Draws a run's frames and delivers them to a window, PNG shots, a still, a video, or a screenshot
 * or recording asked for during the run. Start makes the device and renderer only when an output
 * or the null backend calls for them; otherwise the first request for a picture makes them.
 * AfterFrame handles each frame the engine drew, Finish completes the files, and End hands the
 * engine, renderer and device over to be ended together. framesRendered and shownSinceRender are
 * shared by these methods to tell whether a frame is new and whether it can still be read.
 */
#include "host/run/RunRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawingTeardown.h"
#include "engine/render/Gizmos.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowInput.h"
#include "engine/ui/UiRenderer.h"
#include "engine/video/VideoEncoder.h"
#include "host/run/HostRun.h"
#include "host/run/RenderProgress.h"

namespace host {

using engine::Log;

namespace {

constexpr int DEFAULT_WINDOW_FPS = 60;
constexpr const char* QUALITY_FILE = "quality.json";
constexpr const char* SHADER_CACHE_FOLDER = "shader-cache";
constexpr const char* NO_PIXELS = "the null backend draws no pixels (run with --backend gles for images)";

bool MakeFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

// A bare file name such as "clip.mp4" has an empty parent path, so there is no folder to make.
bool MakeParentFolder(const std::string& file, std::string& error) {
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    return parent.empty() || MakeFolder(parent.string(), error);
}

// The run's quality levels: the content's quality.json when it has one, else the built-in levels. A bad
// file is reported and the built-in levels serve, so a run never stops over it.
void LoadQualityLevels() {
    const std::string path = engine::FileUtil::Join(engine::Content::Root(), QUALITY_FILE);
    std::error_code ec;
    if (engine::Content::Root().empty() || !std::filesystem::exists(path, ec)) return;
    std::string error;
    if (!engine::QualitySettings::Current().LoadFile(path, error))
        Log::Error("Quality levels: " + error + "; using the built-in levels");
}

}  // namespace

RunRenderer::RunRenderer(const RenderOutputs& o) : outputs(o), frame(std::make_unique<engine::Image>()) {}
RunRenderer::~RunRenderer() = default;

// Makes the device, then the scene renderer that draws on it, then the UI overlay, and puts the
// renderer on the engine. When the device cannot be made, renderer is left unset, which the other
// methods read as "this run does not draw".
bool RunRenderer::CreateDevice(HostRun& run, bool window, std::string& error) {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    const bool null = run.Config().UsesNullBackend();
    device = window ? engine::GraphicsDevice::CreateWindowed("Pellar 3D", width, height, error)
             : null ? engine::GraphicsDevice::CreateNull(width, height, error)
                    : engine::GraphicsDevice::CreateHeadless(width, height, error);
    if (!device) return false;
    if (window && (device->Width() != width || device->Height() != height)) {
        // The scene sees the screen it is shown on.
        Log::Info("The window is fitted to the display: " + std::to_string(width) + "x" + std::to_string(height) +
                  " is shown at " + std::to_string(device->Width()) + "x" + std::to_string(device->Height()));
        engine::Screen::SetSize(device->Width(), device->Height());
    }
    renderer = std::make_unique<engine::SceneRenderer>(*device);
    // The null backend links nothing worth keeping.
    if (!null)
        renderer->Context().Shaders().UseProgramCache(
            engine::FileUtil::Join(engine::Application::PersistentDataPath(), SHADER_CACHE_FOLDER));
    uiRenderer = std::make_unique<engine::ui::UiRenderer>();
    renderer->AddOverlay(uiRenderer.get());
    run.GetEngine().SetFrameRenderer(renderer.get());
    if (window) {
        windowInput = std::make_unique<engine::WindowInput>(device.get(), run.Input());
        device->SetSwapInterval(0);  // pacing is ours, so a target frame rate holds on any display
        // PaceWindow measures each frame from lastFrame, so the first one needs a starting point.
        lastFrame = std::chrono::steady_clock::now();
    }
    Log::Info("Rendering " + std::string(window ? "in a window" : null ? "on the null backend" : "headless") + " at " + std::to_string(device->Width()) +
              "x" + std::to_string(device->Height()) + " on " + device->RendererName());
    return true;
}

bool RunRenderer::Start(HostRun& run) {
    Release();
    outputFailed = false;
    framesRendered = 0;
    firstFrameRead = false;
    shotsWritten = 0;
    videoCodec.clear();
    LoadQualityLevels();
    // A null run draws every frame (that is what it is for); any other run only for its outputs.
    if (!outputs.Any() && !run.Config().UsesNullBackend()) return true;
    std::string error;
    // The folders are made before the device, so an output path that cannot be used stops the run
    // before a window opens.
    if ((!outputs.shotsDir.empty() && !MakeFolder(outputs.shotsDir, error)) ||
        (!outputs.stillFile.empty() && !MakeParentFolder(outputs.stillFile, error)) ||
        (!outputs.videoFile.empty() && !MakeParentFolder(outputs.videoFile, error))) {
        Log::Error("Rendering: " + error);
        return false;
    }
    if (!CreateDevice(run, outputs.window, error)) {
        Log::Error("Rendering cannot start: " + error);
        return false;
    }
    // Progress needs a known total, so a run whose frame count is left at -1 gets none.
    if (outputs.progress && run.Config().frames > 0)
        progress = std::make_unique<RenderProgress>(stderr, run.Config().frames, ::isatty(STDERR_FILENO) == 1);
    // The editor's lines (colliders, the projection window and its frustum) show in its window only.
    engine::Gizmos::SetEnabled(outputs.window && engine::Application::IsEditor());
    if (!outputs.videoFile.empty()) {
        video = std::make_unique<engine::VideoEncoder>();
        if (!video->Open(outputs.videoFile, device->Width(), device->Height(), outputs.videoFps, error)) {
            Log::Error("Video: " + error);
            Release();
            return false;
        }
        videoCodec = video->CodecName();
        Log::Info("Video " + outputs.videoFile + ": " + videoCodec + (video->IsH264() ? "" : " (no H.264 encoder)"));
        if (video->Width() != device->Width() || video->Height() != device->Height())
            Log::Warning("Video " + outputs.videoFile + ": " + std::to_string(device->Width()) + "x" +
                         std::to_string(device->Height()) + " has an odd side; the video is " +
                         std::to_string(video->Width()) + "x" + std::to_string(video->Height()) +
                         " (its colour format needs even sides), the frames and the still keep the full size");
    }
    return true;
}

void RunRenderer::WriteOutputs(HostRun& run) {
    // FramesStepped already counts this frame, so the first has index 0. With shotEvery 3 the
    // frames 0, 3 and 6 are written, as frame_00000.png, frame_00003.png and frame_00006.png.
    // RunConfig::Parse refuses an interval below 1, which keeps the remainder below from dividing
    // by zero.
    const long index = run.FramesStepped() - 1;
    const bool shot = !outputs.shotsDir.empty() && index % outputs.shotEvery == 0;
    if (!shot && !video) return;
    // One read serves both the shot and the video, and a frame that neither of them wants is not
    // read at all, as the return above sees to.
    if (!renderer->ReadFrame(*frame)) {
        // outputFailed also serves as the mark that a failure was reported, so a row of unreadable
        // frames logs one line rather than one for each.
        if (!outputFailed)
            Log::Error("Rendering: frame " + std::to_string(index) +
                       (renderer->LastFrameFailed() ? " could not be drawn; no image is written for it"
                                                    : " could not be read; no image is written for it"));
        outputFailed = true;
        return;
    }
    // What start-up measurements wait for: the frame is whole in memory, before any file is written.
    if (!firstFrameRead) Log::Info("First frame drawn and read back");
    firstFrameRead = true;
    std::string error;
    if (shot) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05ld.png", index);
        if (frame->WritePng(engine::FileUtil::Join(outputs.shotsDir, name), error)) ++shotsWritten;
        else {
            Log::Error("Screenshot: " + error);
            outputFailed = true;
        }
    }
    if (video && video->IsOpen() && !video->AddFrame(*frame, error)) {
        Log::Error("Video: " + error);
        outputFailed = true;
        video.reset();  // a broken file is not finished as if it were whole
    }
}

void RunRenderer::AfterFrame(HostRun& run) {
    // With onDemand set, the renderer is off the engine and exists only to answer
    // ReadCurrentFrame, so a step leaves no new frame to deliver.
    if (!renderer || onDemand) return;
    if (renderer->FramesRendered() == framesRendered) return;  // the engine quit before drawing
    framesRendered = renderer->FramesRendered();
    shownSinceRender = false;
    WriteOutputs(run);
    if (progress) progress->Frame(run.FramesStepped());
    if (windowInput) {
        // Comes after WriteOutputs, because the picture can no longer be relied on for reading
        // once it is shown. shownSinceRender records that for later readers.
        device->Present();
        shownSinceRender = true;
        if (!windowInput->Poll()) run.GetEngine().Quit();
        PaceWindow(run);
    }
}

// Keeps a window run in real time: it sleeps until the frame's slot is over, then tells the run
// how long the frame really took. With a target of 60 and a cap of 30 the slot is 33.3 ms, so a
// frame that needed 10 ms of work sleeps for about 23.3 ms and the run goes on at about 30 frames
// a second.
void RunRenderer::PaceWindow(HostRun& run) {
    using Clock = std::chrono::steady_clock;
    double target = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : DEFAULT_WINDOW_FPS;
    // Sleep to the next frame the cap allows, rather than waking for ticks that draw nothing.
    if (run.FrameCap() > 0.0f) target = std::min(target, static_cast<double>(run.FrameCap()));
    const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    // The frame's work, before the sleep the cap adds: a fast device capped low is not a slow one.
    run.SetFrameCost(static_cast<float>(std::chrono::duration<double>(Clock::now() - lastFrame).count()));
    // A time already past returns at once, so a late frame is not delayed further. lastFrame is
    // then set to the real time, not to the end of the slot, so lost time is not made up by a
    // burst of short frames.
    std::this_thread::sleep_until(lastFrame + slot);
    const Clock::time_point now = Clock::now();
    // The next frame's time is the real time this one took; a stall (a dragged window) counts as 0.1 s.
    const double seconds = std::clamp(std::chrono::duration<double>(now - lastFrame).count(), 1e-3, 0.1);
    // The clamp above keeps this between 10 and 1000 frames a second and the divisor away from
    // zero.
    run.SetFps(static_cast<float>(1.0 / seconds));
    lastFrame = now;
}

// Switches the run to drawing every frame. A run that already does so is left alone; otherwise the
// device is made if there is none, the renderer goes on the engine, and the current scene is drawn
// once so that there is a picture to read before the next step.
bool RunRenderer::EnsureRendering(HostRun& run, std::string& error) {
    if (renderer && !onDemand) return true;
    if (!renderer && !CreateDevice(run, false, error)) return false;
    // A device that drew on demand renders every frame from now on, as a run asked for output does.
    onDemand = false;
    run.GetEngine().SetFrameRenderer(renderer.get());
    renderer->RenderFrame();
    renderer->RenderGui();
    // Takes the extra draw into the count, so AfterFrame does not mistake it for a frame the
    // engine drew.
    framesRendered = renderer->FramesRendered();
    shownSinceRender = false;
    return true;
}

// Reads the scene as it stands without making the run draw every frame. When there is no renderer
// yet, it makes one, takes it off the engine again and sets onDemand, so the steps between two
// calls cost no drawing.
bool RunRenderer::ReadCurrentFrame(HostRun& run, engine::Image& image, std::string& error) {
    if (run.Config().UsesNullBackend()) {
        error = NO_PIXELS;
        return false;
    }
    if (!renderer) {
        if (!CreateDevice(run, false, error)) return false;
        run.GetEngine().SetFrameRenderer(nullptr);
        onDemand = true;
    }
    // An on-demand renderer draws at each call, since its last picture may be many steps old.
    // Otherwise the last frame is read as it is, unless it has been shown or none has been drawn
    // yet.
    if (onDemand || shownSinceRender || renderer->FramesRendered() == 0) {
        renderer->RenderFrame();
        renderer->RenderGui();
        if (!onDemand) framesRendered = renderer->FramesRendered();
        shownSinceRender = false;
    }
    if (renderer->LastFrameFailed()) {
        error = "the frame could not be drawn";
        return false;
    }
    if (!renderer->ReadFrame(image)) {
        error = "the frame could not be read back";
        return false;
    }
    return true;
}

bool RunRenderer::Screenshot(HostRun& run, const std::string& path, std::string& error) {
    // A black picture would pass for a frame.
    if (run.Config().UsesNullBackend()) {
        error = NO_PIXELS;
        return false;
    }
    // Has to be worked out before EnsureRendering, which makes the renderer and clears onDemand.
    // When true, EnsureRendering has just drawn the frame, and drawing it again below would be
    // wasted work.
    const bool fresh = !renderer || onDemand;
    if (!EnsureRendering(run, error)) return false;
    // A window's back buffer is undefined once shown: draw the same frame again to read it.
    if (!fresh && (shownSinceRender || renderer->FramesRendered() == 0)) {
        renderer->RenderFrame();
        renderer->RenderGui();
        framesRendered = renderer->FramesRendered();
        shownSinceRender = false;
    }
    if (!MakeParentFolder(path, error)) return false;
    return renderer->SaveScreenshot(path, error);
}

// Steps the run itself while encoding, so engine time moves on by the length recorded.
// recordedFrames is set only after the encoder has finished the file, so a failed recording leaves
// it at 0, although recordedCodec may already be filled.
bool RunRenderer::Record(HostRun& run, const std::string& path, double seconds, std::string& error) {
    recordedFrames = 0;
    recordedCodec.clear();
    if (run.Config().UsesNullBackend()) {
        error = NO_PIXELS;
        return false;
    }
    if (!EnsureRendering(run, error) || !MakeParentFolder(path, error)) return false;
    // Rounded rather than cut: a frame time of 1/60 held as a float gives a little less than 60
    // here, which a plain cast would turn into 59. The clamp below raises slow runs to the lowest
    // rate used, so 0.1 frames a second, rounded to 0, is encoded as 1.
    const long fps = std::lround(1.0 / static_cast<double>(run.FrameTime()));
    engine::VideoEncoder encoder;
    if (!encoder.Open(path, device->Width(), device->Height(), static_cast<int>(std::clamp(fps, 1L, 240L)), error)) return false;
    recordedCodec = encoder.CodecName();
    // Rounds up so the recording is not shorter than asked, and takes off 1e-6 so that rounding
    // error does not add a frame. At 60 frames a second 0.51 s is 30.6 frames and becomes 31,
    // while a quotient of 30.0000001 stays at 30. A length of 0 still records one frame.
    const long frames = std::max(1L, static_cast<long>(std::ceil(seconds / static_cast<double>(run.FrameTime()) - 1e-6)));
    // A quit during the recording ends the loop early, and what was encoded up to then still goes
    // to Finish.
    for (long i = 0; i < frames && !run.HasQuit(); ++i) {
        run.Step();
        if (!renderer->ReadFrame(*frame)) {
            error = "the frame could not be read back";
            return false;
        }
        if (!encoder.AddFrame(*frame, error)) return false;
    }
    if (!encoder.Finish(error)) return false;
    recordedFrames = encoder.FramesWritten();
    return true;
}

void RunRenderer::Finish(HostRun& run) {
    if (progress) progress->Finish();
    std::string error;
    // A run that never started has said why; a still it never drew is no further fault.
    if (renderer && !outputs.stillFile.empty() && run.Started()) {
        // Without this test Screenshot would draw a frame of its own, and a run that rendered
        // nothing would still leave a picture behind.
        if (framesRendered == 0) {
            Log::Error("Still " + outputs.stillFile + ": no frame was rendered");
            outputFailed = true;
        } else if (!Screenshot(run, outputs.stillFile, error)) {
            Log::Error("Still: " + error);
            outputFailed = true;
        }
    }
    if (video) {
        if (video->Finish(error)) {
            Log::Info("Video " + outputs.videoFile + ": " + std::to_string(video->FramesWritten()) + " frames, " +
                      videoCodec);
        } else {
            Log::Error("Video: " + error);
            outputFailed = true;
        }
    }
    // Compared first, so that a different renderer on the engine is left in place.
    if (renderer && run.GetEngine().GetFrameRenderer() == renderer.get()) run.GetEngine().SetFrameRenderer(nullptr);
    // Passing false keeps the renderer and device for End, which needs them while the engine is
    // being ended.
    Release(false);
}

// RunObjects::End calls this whether or not the run drew, so renderer and device may be null here
// while the engine is not.
void RunRenderer::End(std::unique_ptr<engine::Engine>& engine) { engine::DrawingTeardown::End(engine, renderer, device); }

// drawing says whether the renderer and device go as well. The order follows who refers to whom:
// the window input goes before the device it was made with, the overlay leaves the renderer before
// the UI renderer is destroyed, and the renderer goes before its device.
void RunRenderer::Release(bool drawing) {
    if (renderer) {
        const engine::Shader::ProgramStats& programs = renderer->Context().Shaders().ProgramStats();
        Log::Info("Shader programs: " + std::to_string(programs.linked) + " linked from their sources, " +
                  std::to_string(programs.fromCache) + " from the cache");
    }
    onDemand = false;
    progress.reset();
    video.reset();
    windowInput.reset();
    if (renderer && uiRenderer) renderer->RemoveOverlay(uiRenderer.get());
    uiRenderer.reset();
    if (!drawing) return;
    renderer.reset();
    device.reset();
}

}  // namespace host
