// Scenario commands of rendering (docs/scenarios.md, section "Rendering").
#include <filesystem>
#include <string>
#include <vector>

#include "host/run/HostRun.h"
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

[[maybe_unused]] const bool registered = ScenarioRegistry::Register("screenshot", Screenshot);

}  // namespace
}  // namespace host
