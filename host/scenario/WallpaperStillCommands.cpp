// Scenario commands that look at what the live wallpaper keeps and shows so that the phone never
// shows a broken one: the last good frame in the data folder, and the still shown in place of a
// live scene that cannot load (docs/scenarios.md, section "Visibility and power").
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/render/Image.h"
#include "host/run/HostRun.h"
#include "host/run/LastGoodFrame.h"
#include "host/run/WallpaperStill.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

void ExpectWallpaperStill(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1 || (w[0] != "last" && w[0] != "preview" && w[0] != "none"))
        return ctx.Fail("expected expect wallpaper-still last|preview|none");
    const LastGoodFrame& part = ctx.Run().Part<LastGoodFrame>();
    const std::string now = WallpaperStill::SourceName(part.Still());
    ctx.Expect(now == w[0], "the still shown in place of the live wallpaper: " + w[0],
               now + (part.StillPath().empty() ? "" : " (" + part.StillPath() + ")"));
}

// The kept frame reads as a picture and names this scene ("none": no frame is kept).
void ExpectLastFrame(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect last-frame SCENE|none");
    ctx.Run().Part<LastGoodFrame>().WaitWritten();
    const std::string path = WallpaperStill::LastFramePath(ctx.Run().DataDir());
    std::string error, got;
    const std::optional<std::string> bytes =
        engine::FileUtil::Exists(path) ? engine::FileUtil::Read(path, &error) : std::nullopt;
    engine::Image image;
    if (!bytes) got = error.empty() ? "no kept frame" : "an unreadable file (" + error + ")";
    else if (!image.LoadPngFromMemory(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), error))
        got = "a damaged picture (" + error + ")";
    else got = "a frame of " + engine::Image::PngText(*bytes, WallpaperStill::SceneKey).value_or("no named scene");
    const std::string expected = w[0] == "none" ? "no kept frame" : "a frame of " + w[0];
    ctx.Expect(got == expected, path + " holding " + expected, got);
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("expect wallpaper-still", ExpectWallpaperStill);
    ScenarioRegistry::Register("expect last-frame", ExpectLastFrame);
    return true;
}();

}  // namespace
}  // namespace host
