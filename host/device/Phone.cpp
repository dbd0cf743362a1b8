/*
 * Holds the state of a simulated phone and turns each event on it into JSON requests to the engine
 * processes that the supervisor runs. An answer can carry calls back from an engine; these arrive
 * in React while the request that caused them is still under way, and may start, stop or ask other
 * engines. State is therefore stored before a request goes out, and whether an engine runs is
 * asked again after one. Unplanned ends of the wallpaper engine lead to a restart or, when they
 * repeat too soon, to a still frame.
 */
#include "host/device/Phone.h"

#include <sstream>

#include "app/core/StorageHelper.h"
#include "engine/math/ColorUtility.h"
#include "host/device/AnswerFields.h"
#include "host/device/DeviceNote.h"
#include "host/scenario/StoredWallpaper.h"

namespace host {

namespace {
// An engine's calls may make the phone send to another engine, whose calls may do the same: a
// chain this deep means they go round in circles.
constexpr int MaxReactionDepth = 8;
}  // namespace

// The supervisor takes this object as its listener. It is the last member, so the rest of the
// phone's state is already initialised when it is built.
Phone::Phone(const DeviceHostSettings& s, ScriptTally& t, std::ostream& out)
    : settings(s), tally(t), supervisor(settings, *this, tally, out) {}

std::optional<engine::WallpaperColors> Phone::ColorsOf(const std::vector<std::string>& texts) {
    std::optional<engine::Color> parsed[3];
    // This check keeps the loop inside the three slots and makes the dereference of parsed[0]
    // below valid. With two texts, parsed[2] stays empty and is passed on as an absent third
    // colour.
    if (texts.empty() || texts.size() > 3) return std::nullopt;
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Color c;
        if (!engine::ColorUtility::TryParseHtmlString(texts[i], c)) return std::nullopt;
        parsed[i] = c;
    }
    return engine::WallpaperColors{*parsed[0], parsed[1], parsed[2]};
}

void Phone::SendLine(EngineRole role, const std::string& line, int number) {
    supervisor.Request(role, {{"line", line}, {"number", number}});
}

void Phone::ShutDown() {
    for (EngineRole role : EngineRoles) supervisor.Stop(role);
}

// Setting the flag before the engine starts matters: Ended and Kill look at wallpaperSet to decide
// whether a lost wallpaper engine is brought back.
void Phone::SetWallpaper() {
    if (!IsRunning(Preview)) return tally.Fail("device set: no preview is open");
    supervisor.Stop(Preview);
    wallpaperSet = true;
    // A wallpaper set anew is live again, whatever happened to the one before.
    staticWallpaper = false;
    // Without this, an end of the earlier wallpaper 5 s ago would count together with the first
    // end of the new one, and the phone would go straight to the still frame.
    supervisor.ForgetEnds(Wallpaper);
    if (IsRunning(App)) Deliver(App, "AndroidWallpaperChanged", "");
    else DeviceNote("the app is not running: AndroidWallpaperChanged is not sent");
    if (IsRunning(Wallpaper)) Deliver(Wallpaper, "RunMode", "wallpaper");
    else supervisor.Start(Wallpaper);
}

void Phone::CancelPreview() {
    if (!IsRunning(Preview)) return tally.Fail("device cancel: no preview is open");
    supervisor.Stop(Preview);
}

// What was set survives the reboot, the still frame included: a wallpaper that had been replaced
// by one is not started again. The app and the preview stay closed.
void Phone::Reboot() {
    for (EngineRole role : EngineRoles) supervisor.Stop(role);
    if (wallpaperSet && !staticWallpaper) supervisor.Start(Wallpaper);
}

// The flag goes first because Stop reports an end the engine had already made on its own; with
// wallpaperSet still true, Ended would start the wallpaper again in the middle of clearing it.
void Phone::ClearWallpaper() {
    wallpaperSet = false;
    colors.reset();
    supervisor.Stop(Wallpaper);
}

void Phone::SetScreen(bool on) {
    screenOn = on;
    ApplyVisibility();
}

void Phone::SetAppOver(bool over) {
    appOver = over;
    ApplyVisibility();
}

void Phone::SetBatterySaver(bool on) {
    // Stored before the loop, so that an engine started by a call in one of the answers learns the
    // new value in Started.
    batterySaver = on;
    for (EngineRole role : EngineRoles)
        if (IsRunning(role)) SendBatterySaver(role);
}

void Phone::ScrollPages(const std::string& offset) { Deliver(Wallpaper, "WallpaperOffsets", offset); }

// An end made by the host does not reach Ended, so the wallpaper's loss is handled here. It counts
// like a crash: a second kill within 10 s brings the still frame.
void Phone::Kill(EngineRole role) {
    supervisor.Kill(role);
    if (role == Wallpaper && wallpaperSet) WallpaperDied();
}

nlohmann::json Phone::Status(EngineRole role) {
    EngineProcess::Reply reply = supervisor.Request(role, {{"status", true}});
    nlohmann::json status = reply.answered && reply.end.contains("status") ? reply.end["status"] : nlohmann::json();
    // Only an answer without a status object is counted as a failure here; a request that got no
    // answer just yields null.
    if (reply.answered && !status.is_object()) {
        tally.Fail("the " + std::string(RoleName(role)) + " engine gave no status");
        return nlohmann::json();
    }
    return status.is_object() ? status : nlohmann::json();
}

void Phone::React(EngineRole role, const nlohmann::json& call) {
    std::string operation = AnswerText(call, "operation");
    std::string kind = AnswerText(call, "call");
    // Returns before the counter is raised, so raising and lowering stay paired. Calls nested at
    // depths 0 to 7 are handled, and a ninth inside them is refused.
    if (reactionDepth >= MaxReactionDepth) {
        return tally.Fail("the engines' calls go round in circles; " + operation + " from the " + RoleName(role) +
                          " engine is ignored");
    }
    ++reactionDepth;
    if (operation == "applyWallpaper" && kind == "activity") {
        OpenPreview();
    } else if (operation == "clearWallpaper" && kind == "static") {
        ClearWallpaper();
    } else if (operation == "notifyColorsChanged" && kind == "wallpaper" && role == Wallpaper) {
        // Only the wallpaper engine may change the phone's colours; the same call from the preview
        // or the app falls through to the note below. The argument is split at whitespace, and a
        // list that is refused leaves the earlier colours in place.
        std::vector<std::string> told;
        std::istringstream words(AnswerText(call, "argument"));
        for (std::string word; words >> word;) told.push_back(word);
        if (const auto parsed = ColorsOf(told)) {
            colors = parsed;
            DeviceNote("the wallpaper's colours are now " + AnswerText(call, "argument"));
        } else {
            tally.Fail("the wallpaper engine told colours the phone cannot take: \"" + AnswerText(call, "argument") + "\"");
        }
    } else {
        DeviceNote("the " + std::string(RoleName(role)) + " engine called " + kind + " " + operation +
                   ", which this device does not offer; ignored");
    }
    --reactionDepth;
}

void Phone::Started(EngineRole role) {
    // A new engine is shown; one started behind a covered or dark screen is told so at once.
    shown[Slot(role)] = {true, 0, 0, supervisor.CpuSeconds(role)};
    if (batterySaver) SendBatterySaver(role);
    // Asked again because the engine may have ended while taking the battery saver request.
    if (IsRunning(role) && !ShouldBeVisible(role)) SendVisibility(role, false);
}

// An engine that exits with status 0 is not restarted; the wallpaper stays set without an engine
// until something starts it.
void Phone::Ended(EngineRole role, bool failed) {
    if (role == Wallpaper && wallpaperSet && failed) WallpaperDied();
}

bool Phone::ShouldBeVisible(EngineRole role) const { return screenOn && (role != Wallpaper || !appOver); }

void Phone::ApplyVisibility() {
    for (EngineRole role : EngineRoles)
        if (IsRunning(role) && shown[Slot(role)].visible != ShouldBeVisible(role)) SendVisibility(role, ShouldBeVisible(role));
}

void Phone::SendBatterySaver(EngineRole role) { supervisor.Request(role, {{"batterySaver", batterySaver}}); }

void Phone::SendVisibility(EngineRole role, bool visible) {
    supervisor.Request(role, {{"visible", visible}});
    // An engine that ended during the request has no counts to take.
    if (!IsRunning(role)) return;
    // The counts are read after the engine has taken the change, so they mark where the new state
    // begins: 120 frames here and 120 later means none were drawn in between.
    nlohmann::json status = Status(role);
    shown[Slot(role)] = {visible, AnswerNumber(status, "frames"), AnswerNumber(status, "sensorReads"), supervisor.CpuSeconds(role)};
}

void Phone::Deliver(EngineRole role, const std::string& operation, const std::string& text) {
    if (!IsRunning(role)) return tally.Fail(operation + " cannot reach the " + RoleName(role) + " engine: it is not running");
    supervisor.Request(role, {{"message", operation}, {"text", text}});
}

void Phone::OpenPreview() {
    if (IsRunning(Preview)) Deliver(Preview, "RunMode", "preview");
    else supervisor.Start(Preview);
}

void Phone::WallpaperDied() {
    // Once the still frame is up, further ends change nothing until SetWallpaper makes the
    // wallpaper live again.
    if (staticWallpaper) return;
    if (supervisor.RestartAfterEnd(Wallpaper)) return;
    // As the phone's framework resets a wallpaper that keeps crashing: no more restarts.
    staticWallpaper = true;
    const WallpaperStill::Choice still = StaticFrame();
    // An image that yields no colours leaves those the engine told before.
    staticSource = still.source;
    // The phone themes itself after the frame it now shows.
    if (auto themed = engine::WallpaperColors::FromImage(still.image)) colors = std::move(themed);
    DeviceNote("the wallpaper engine ended twice within 10 s; the phone shows " +
               (still.path.empty() ? std::string("no frame of it (none kept, no catalog preview)")
                                   : "the static frame " + still.path +
                                         (still.source == WallpaperStill::Source::LastFrame ? " (its last good frame)"
                                                                                            : " (its catalog preview)")) +
               " in its place");
}

WallpaperStill::Choice Phone::StaticFrame() {
    const StoredWallpaper stored = StoredWallpaper::Read(settings.dataDir, app::StorageHelper::WALLPAPER_FILE_LIVE);
    // When the stored file holds no name, Choose is given an empty one.
    const std::string name = stored.state == StoredWallpaper::State::Name ? stored.name : std::string();
    WallpaperStill::Choice choice = WallpaperStill::Choose(settings.dataDir, settings.contentDir, name);
    // A problem with a kept frame is noted, not counted as a failure, since the choice is still
    // used.
    if (!choice.problem.empty()) DeviceNote(choice.problem);
    return choice;
}

}  // namespace host
