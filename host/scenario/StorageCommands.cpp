// Scenario commands for the two wallpaper files (docs/scenarios.md, section "Stored wallpapers").
#include <string>
#include <vector>

#include "app/core/StorageHelper.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"
#include "host/scenario/StoredWallpaper.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// expect file live|preview NAME: the file holds NAME; `""` is the empty name.
void ExpectFile(ScenarioContext& ctx, const char* fileName, const char* which, const Words& w, const std::string& rest) {
    if (w.empty()) return ctx.Fail(std::string("expected expect file ") + which + " NAME (\"\" for the empty name)");
    StoredWallpaper stored = StoredWallpaper::Read(ctx.DataDir(), fileName);
    ctx.Expect(stored.Holds(rest), std::string(fileName) + " holding \"" + rest + "\"", stored.Describe());
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("expect file live", [](ScenarioContext& c, const Words& w, const std::string& r) {
        ExpectFile(c, app::StorageHelper::WALLPAPER_FILE_LIVE, "live", w, r);
    });
    ScenarioRegistry::Register("expect file preview", [](ScenarioContext& c, const Words& w, const std::string& r) {
        ExpectFile(c, app::StorageHelper::WALLPAPER_FILE_PREVIEW, "preview", w, r);
    });
    return true;
}();

}  // namespace
}  // namespace host
