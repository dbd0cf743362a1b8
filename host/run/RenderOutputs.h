#pragma once
#include <string>

namespace host {

// What a run's rendering writes and where it shows. `pellar run` takes them from --window, --shots
// and --shot-every; `pellar render` sets them for its own run. Nothing asked for: the run does not
// render (a `screenshot` scenario command starts headless rendering on demand).
struct RenderOutputs {
    bool window = false;      // an SDL window with frame pacing and the window's input
    std::string shotsDir;     // PNG frames "frame_00000.png", ... (numbered by the run's frame)
    int shotEvery = 1;        // every Nth frame, from the first
    std::string videoFile;    // an MP4 of every frame
    int videoFps = 30;
    std::string stillFile;    // the last frame as PNG
    bool progress = false;    // how far the frames have come, on standard error (RenderProgress)

    bool Any() const { return window || !shotsDir.empty() || !videoFile.empty() || !stillFile.empty(); }
};

}  // namespace host
