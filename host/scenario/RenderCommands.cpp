// Scenario commands of rendering (docs/scenarios.md, section "Rendering").
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/run/HostRun.h"
#include "host/run/RunConfig.h"
#include "host/run/RunRenderer.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

// screenshot FILE: the current frame as PNG; a relative FILE is in the data folder. A run that does
// not render yet starts rendering headless here.
void Screenshot(ScenarioContext& ctx, const std::vector<std::string>& w, const std::string&) {
    if (w.size() != 1 || w[0].empty()) return ctx.Fail("expected screenshot FILE");
    std::filesystem::path path(w[0]);
    if (path.is_relative()) path = std::filesystem::path(ctx.DataDir()) / path;
    std::string error;
    if (!ctx.Run().Renderer().Screenshot(ctx.Run(), path.string(), error))
        ctx.Fail("screenshot " + path.string() + " failed: " + error);
}

std::filesystem::path InDataFolder(ScenarioContext& ctx, const std::string& file) {
    std::filesystem::path path(file);
    return path.is_relative() ? std::filesystem::path(ctx.DataDir()) / path : path;
}

// step FILE CAPTION: one step of a walk through the app, for a person to look at afterwards: a
// screenshot, a progress line, and the caption kept beside the others in "steps.jsonl" of the data
// folder (shared by the device's engines).
void Step(ScenarioContext& ctx, const std::vector<std::string>& w, const std::string& rest) {
    std::string caption = ScenarioRegistry::RestAfter(rest, 1);
    if (w.size() < 2 || caption.empty()) return ctx.Fail("expected step FILE CAPTION");
    std::filesystem::path path = InDataFolder(ctx, w[0]);
    std::string error;
    if (!ctx.Run().Renderer().Screenshot(ctx.Run(), path.string(), error))
        return ctx.Fail("step " + path.string() + " failed: " + error);
    nlohmann::json record = {{"file", w[0]},
                             {"caption", caption},
                             {"mode", RunConfig::ModeName(ctx.Run().Config().mode)},
                             {"frame", ctx.Run().FramesStepped()}};
    std::ofstream steps(std::filesystem::path(ctx.DataDir()) / "steps.jsonl", std::ios::app);
    steps << record.dump() << "\n";
    // A full disk shows only when the buffered line is written out: the check is after the close.
    steps.close();
    if (!steps) return ctx.Fail("step: steps.jsonl in " + ctx.DataDir() + " cannot be written (the disk may be full)");
    ctx.Say("step " + w[0] + ": " + caption);
}

// record FILE SECONDS: the next SECONDS of frames as an MP4 at the run's frame rate.
void Record(ScenarioContext& ctx, const std::vector<std::string>& w, const std::string&) {
    float seconds = 0;
    if (w.size() != 2 || w[0].empty()) return ctx.Fail("expected record FILE SECONDS");
    if (!ctx.ParseFloat(w[1], "seconds", seconds)) return;
    if (seconds <= 0 || seconds > 600) return ctx.Fail("record: expected 0 to 600 seconds, got " + w[1]);
    std::filesystem::path path = InDataFolder(ctx, w[0]);
    std::string error;
    RunRenderer& renderer = ctx.Run().Renderer();
    if (!renderer.Record(ctx.Run(), path.string(), seconds, error)) return ctx.Fail("record " + path.string() + " failed: " + error);
    ctx.Say("recorded " + w[0] + ": " + std::to_string(renderer.RecordedFrames()) + " frames, " + renderer.RecordedCodec());
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("screenshot", Screenshot);
    ScenarioRegistry::Register("step", Step);
    ScenarioRegistry::Register("record", Record);
    return true;
}();

}  // namespace
}  // namespace host
