#include "host/device/DeviceHost.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <fmt/format.h>

#include "app/core/StorageHelper.h"
#include "engine/core/FileUtil.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/WallpaperColors.h"
#include "host/scenario/ScenarioRegistry.h"
#include "host/scenario/StoredWallpaper.h"

namespace host {

namespace {
// An engine's calls may make the host send to another engine, whose calls may do the same: a
// chain this deep means they go round in circles.
constexpr int MaxReactionDepth = 8;

// Fields of an engine's answers, read so that a malformed answer reads as nothing, never throws.
std::string Text(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int Count(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}
long Number(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<long>() : 0;
}
bool Flag(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// One to three colour texts, primary first; nothing when there are none, more, or one is no colour.
std::optional<engine::WallpaperColors> ColorsOf(const std::vector<std::string>& texts) {
    std::optional<engine::Color> parsed[3];
    if (texts.empty() || texts.size() > 3) return std::nullopt;
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Color c;
        if (!engine::ColorUtility::TryParseHtmlString(texts[i], c)) return std::nullopt;
        parsed[i] = c;
    }
    return engine::WallpaperColors{*parsed[0], parsed[1], parsed[2]};
}

std::string Joined(const std::optional<engine::WallpaperColors>& colors) {
    if (!colors) return "no colours";
    std::string text;
    for (const std::string& c : colors->Texts()) text += (text.empty() ? "" : " ") + c;
    return text;
}
}  // namespace

DeviceHost::DeviceHost(Settings s, std::ostream& o)
    : settings(std::move(s)), clock(settings.clock ? *settings.clock : systemClock), out(o), tally(settings.script, o) {}

DeviceHost::~DeviceHost() = default;  // an engine still running is killed with its process object

const char* DeviceHost::RoleName(Role role) {
    switch (role) {
        case App: return "app";
        case Preview: return "preview";
        case Wallpaper: return "wallpaper";
    }
    return "?";
}

bool DeviceHost::ParseRole(const std::string& word, Role& role) {
    for (Role r : {App, Preview, Wallpaper}) {
        if (word != RoleName(r)) continue;
        role = r;
        return true;
    }
    return false;
}

const char* DeviceHost::ModeText(Role role) {
    switch (role) {
        case App: return "application";
        case Preview: return "preview";
        case Wallpaper: return "wallpaper";
    }
    return "none";
}

int DeviceHost::Run() {
    auto text = engine::FileUtil::Read(settings.script);
    if (!text) {
        out << settings.script << ":0: expected a readable device script, got nothing (the file cannot be read)\n"
            << "0 passed, 1 failed" << std::endl;
        return 1;
    }
    return RunText(*text);
}

int DeviceHost::RunText(const std::string& text) {
    // A write to an engine that has just died must come back as an error, not end the host.
    ::signal(SIGPIPE, SIG_IGN);
    tally.SetLine(0);
    StartEngine(App);
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        tally.SetLine(tally.Line() + 1);
        Line(raw);
    }
    tally.SetLine(tally.Line() + 1);
    ReportEnds();
    for (Role role : {App, Preview, Wallpaper}) StopEngine(role);
    out << tally.Passed() << " passed, " << tally.Failed() << " failed" << std::endl;
    return tally.Failed() == 0 ? 0 : 1;
}

void DeviceHost::Line(const std::string& raw) {
    std::string clean = ScenarioRegistry::StripComment(raw.empty() || raw.back() != '\r' ? raw : raw.substr(0, raw.size() - 1));
    std::vector<std::string> words = ScenarioRegistry::Split(clean);
    if (words.empty()) return;
    ReportEnds();
    const std::string& first = words[0];
    Role role = App;
    if (ParseRole(first, role)) {
        size_t begin = clean.find_first_not_of(" \t");
        size_t end = clean.find_first_of(" \t", begin);
        size_t restAt = end == std::string::npos ? std::string::npos : clean.find_first_not_of(" \t", end);
        std::string rest = restAt == std::string::npos ? std::string() : clean.substr(restAt);
        if (rest.empty()) Fail("expected " + first + " LINE (a scenario line for the " + first + " engine)");
        else EngineLine(role, first, rest);
    } else if (first == "device") {
        DeviceCommand(words);
    } else if (first == "expect" && words.size() >= 2 && words[1] == "device") {
        ExpectDevice(words);
    } else if (first == "expect" && words.size() >= 2 && words[1] == "file") {
        ExpectFile(words, clean);
    } else {
        Fail("unknown command \"" + first + (first == "expect" && words.size() >= 2 ? " " + words[1] : "") + "\"");
    }
    ReportEnds();
}

void DeviceHost::EngineLine(Role role, const std::string& name, const std::string& rest) {
    if (!IsRunning(role)) {
        // Opening the app is the person's to do at any time; the preview and the wallpaper only
        // run when the phone starts them.
        if (role != App) return Fail("the " + name + " engine is not running");
        if (!StartEngine(App)) return;
    }
    Answer(role, engines[role]->Request({{"line", rest}, {"number", tally.Line()}}, settings.timeoutSeconds));
}

void DeviceHost::DeviceCommand(const std::vector<std::string>& w) {
    const std::string what = w.size() >= 2 ? w[1] : std::string();
    if (what == "set" && w.size() == 2) {
        SetWallpaper();
    } else if (what == "cancel" && w.size() == 2) {
        if (!IsRunning(Preview)) return Fail("device cancel: no preview is open");
        StopEngine(Preview);
    } else if (what == "reboot" && w.size() == 2) {
        for (Role role : {App, Preview, Wallpaper}) StopEngine(role);
        if (wallpaperSet && !staticWallpaper) StartEngine(Wallpaper);
    } else if (what == "clear" && w.size() == 2) {
        // The person removes the live wallpaper in the phone's settings.
        wallpaperSet = false;
        colors.reset();
        StopEngine(Wallpaper);
    } else if (what == "screen" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        screenOn = w[2] == "on";
        ApplyVisibility();
    } else if (what == "battery-saver" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        batterySaver = w[2] == "on";
        for (Role role : {App, Preview, Wallpaper})
            if (IsRunning(role)) SendBatterySaver(role);
    } else if (what == "offsets" && w.size() == 3) {
        // The person swipes the home screen's pages: the launcher reports where it is, 0 to 1.
        char* end = nullptr;
        const float x = std::strtof(w[2].c_str(), &end);
        if (*end != '\0' || !(x >= 0.0f && x <= 1.0f)) return Fail("expected a page offset from 0 to 1, got \"" + w[2] + "\"");
        Deliver(Wallpaper, "WallpaperOffsets", w[2]);
    } else if ((what == "app-over" || what == "home") && w.size() == 2) {
        appOver = what == "app-over";
        ApplyVisibility();
    } else if (Role role = App; what == "kill" && w.size() == 3 && ParseRole(w[2], role)) {
        // The system ends a process (low memory): no goodbye, and no failure of the script.
        if (!IsRunning(role)) return Fail("device kill: the " + w[2] + " engine is not running");
        engines[role]->Kill();
        engines[role].reset();
        if (role == Wallpaper && wallpaperSet) WallpaperDied();
    } else {
        Fail("expected device set, device cancel, device reboot, device clear, device screen on|off, device app-over, "
             "device home, device battery-saver on|off, device offsets X or device kill app|preview|wallpaper");
    }
}

void DeviceHost::ExpectDevice(const std::vector<std::string>& w) {
    if (w.size() >= 3 && (w[2] == "rendering" || w[2] == "idle")) {
        Role role = App;
        if (w.size() != 4 || !ParseRole(w[3], role)) return Fail("expected expect device " + w[2] + " app|preview|wallpaper");
        return ExpectActivity(w[2], role);
    }
    const std::string state = w.size() == 3 ? w[2] : std::string();
    size_t dash = state.find('-');
    std::string who = state.substr(0, dash);
    std::string how = dash == std::string::npos ? std::string() : state.substr(dash + 1);
    if (w.size() >= 3 && w[2] == "colors") return ExpectColors(w);
    if (w.size() >= 3 && w[2] == "wallpaper-static") {
        // Optionally which still: the kept last frame, the catalog preview, or none of them.
        const std::string which = w.size() == 4 ? w[3] : std::string();
        if (w.size() > 4 || (w.size() == 4 && which != "last" && which != "preview" && which != "none"))
            return Fail("expected expect device wallpaper-static [last|preview|none]");
        const std::string still = WallpaperStill::SourceName(staticSource);
        if (!staticWallpaper)
            return Expect(false, "the static frame in place of the live wallpaper",
                          IsRunning(Wallpaper) ? "the wallpaper engine running" : "no static frame");
        return Expect(which.empty() || which == still, "the static frame (" + which + ") in place of the live wallpaper",
                      "the static frame (" + still + ")");
    }
    Role role = App;
    if (!ParseRole(who, role) || (how != "running" && how != "stopped"))
        return Fail("expected expect device app|preview|wallpaper-running|stopped (for example preview-running), "
                    "expect device rendering|idle app|preview|wallpaper, expect device wallpaper-static or "
                    "expect device colors");
    bool running = IsRunning(role);
    tally.Expect(running == (how == "running"), "the " + who + " engine " + how, running ? "running" : "stopped");
}

void DeviceHost::ExpectColors(const std::vector<std::string>& w) {
    const std::string usage = "expected expect device colors none, or expect device colors COLOR [COLOR [COLOR]] "
                              "(RRGGBB or a colour name, primary first)";
    if (w.size() < 4 || w.size() > 6) return Fail(usage);
    if (w.size() == 4 && w[3] == "none") return Expect(!colors, "the wallpaper's colours no colours", Joined(colors));
    std::vector<std::string> texts;
    for (size_t i = 3; i < w.size(); ++i) {
        // A word starting with # is a comment in a script: hexadecimal comes bare (or quoted).
        std::string text = ScenarioRegistry::Unquote(w[i]);
        if (text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) text = "#" + text;
        if (engine::Color c; !engine::ColorUtility::TryParseHtmlString(text, c)) return Fail(usage + ", got " + Quoted(w[i]));
        texts.push_back(text);
    }
    const std::optional<engine::WallpaperColors> expected = ColorsOf(texts);
    // Near enough that the phone would theme itself the same.
    Expect(colors && expected->Matches(*colors), "the wallpaper's colours " + Joined(expected), Joined(colors));
}

void DeviceHost::ExpectActivity(const std::string& how, Role role) {
    const std::string who = RoleName(role);
    if (!IsRunning(role)) return Expect(false, "the " + who + " engine " + how, "it is not running");
    nlohmann::json status = Status(role);
    if (status.is_null()) return;
    const bool visible = Flag(status, "visible", true);
    const long frames = Number(status, "frames") - shown[role].frames;
    const long reads = Number(status, "sensorReads") - shown[role].sensorReads;
    if (how == "rendering") {
        // Shown, and drawing the frames it is stepped.
        return Expect(visible && frames > 0, "the " + who + " engine rendering",
                      !visible ? std::string("hidden") : "no frame since it was shown");
    }
    const double cpu = engines[role]->CpuSeconds() - shown[role].cpuSeconds;
    Note(fmt::format("the {} engine used {:.3f} s of processor time since it was {}", who, cpu,
                     visible ? "shown" : "hidden"));
    Expect(!visible && frames == 0 && reads == 0, "the " + who + " engine idle (hidden, no frame, no sensor read)",
           visible ? std::string("visible")
                   : fmt::format("{} frames and {} sensor reads since it was hidden", frames, reads));
}

bool DeviceHost::ShouldBeVisible(Role role) const { return screenOn && (role != Wallpaper || !appOver); }

void DeviceHost::ApplyVisibility() {
    for (Role role : {App, Preview, Wallpaper})
        if (IsRunning(role) && shown[role].visible != ShouldBeVisible(role)) SendVisibility(role, ShouldBeVisible(role));
}

void DeviceHost::SendBatterySaver(Role role) {
    Answer(role, engines[role]->Request({{"batterySaver", batterySaver}}, settings.timeoutSeconds));
}

void DeviceHost::SendVisibility(Role role, bool visible) {
    Answer(role, engines[role]->Request({{"visible", visible}}, settings.timeoutSeconds));
    if (!IsRunning(role)) return;
    nlohmann::json status = Status(role);
    shown[role] = {visible, Number(status, "frames"), Number(status, "sensorReads"), engines[role]->CpuSeconds()};
}

nlohmann::json DeviceHost::Status(Role role) {
    EngineProcess::Reply reply = engines[role]->Request({{"status", true}}, settings.timeoutSeconds);
    nlohmann::json status = reply.answered && reply.end.contains("status") ? reply.end["status"] : nlohmann::json();
    Answer(role, reply);
    if (reply.answered && !status.is_object()) {
        Fail("the " + std::string(RoleName(role)) + " engine gave no status");
        return nlohmann::json();
    }
    return status.is_object() ? status : nlohmann::json();
}

void DeviceHost::ExpectFile(const std::vector<std::string>& w, const std::string& clean) {
    const char* file = nullptr;
    if (w.size() >= 3 && w[2] == "live") file = app::StorageHelper::WALLPAPER_FILE_LIVE;
    if (w.size() >= 3 && w[2] == "preview") file = app::StorageHelper::WALLPAPER_FILE_PREVIEW;
    if (!file || w.size() < 4) return Fail("expected expect file live|preview NAME (\"\" for the empty name)");
    std::string name = ScenarioRegistry::RestAfter(clean, 3);
    StoredWallpaper stored = StoredWallpaper::Read(settings.dataDir, file);
    tally.Expect(stored.Holds(name), std::string(file) + " holding \"" + name + "\"", stored.Describe());
}

bool DeviceHost::IsRunning(Role role) { return engines[role] && engines[role]->Running(); }

bool DeviceHost::StartEngine(Role role) {
    ReportEnds();
    const std::string name = RoleName(role);
    auto process = std::make_unique<EngineProcess>(name);
    std::vector<std::string> argv = {settings.program, "device-engine", "--role",        name,
                                     "--mode",         ModeText(role),  "--script-name", settings.script};
    argv.insert(argv.end(), settings.engineArgs.begin(), settings.engineArgs.end());
    // Each engine numbers its frames from 0: in one folder they would overwrite each other's.
    for (size_t i = 0; i + 1 < argv.size(); ++i)
        if (argv[i] == "--shots") argv[i + 1] = engine::FileUtil::Join(argv[i + 1], name);
    std::string error;
    if (!process->Spawn(argv, error)) {
        Fail("the " + name + " engine cannot be started: " + error);
        return false;
    }
    EngineProcess::Reply ready = process->Await("ready", settings.timeoutSeconds);
    engines[role] = std::move(process);
    if (!ready.answered) {
        std::string how;
        bool bad = false;
        if (engines[role]->TakeUnexpectedEnd(how, bad)) Fail("the " + name + " engine ended before it was ready, with " + how);
        else Fail("the " + name + " engine did not start: " + ready.problem);
        engines[role].reset();
        return false;
    }
    Note("the " + name + " engine runs (pid " + std::to_string(engines[role]->Pid()) + ")");
    Answer(role, ready);
    if (!IsRunning(role)) return false;
    endedBadly[role] = false;
    // A new engine is shown; one started behind a covered or dark screen is told so at once.
    shown[role] = {true, 0, 0, engines[role]->CpuSeconds()};
    if (batterySaver) SendBatterySaver(role);
    if (IsRunning(role) && !ShouldBeVisible(role)) SendVisibility(role, false);
    return true;
}

void DeviceHost::StopEngine(Role role) {
    if (!engines[role]) return;
    std::string problem;
    if (!engines[role]->Running()) ReportEnds();
    else if (!engines[role]->Stop(settings.timeoutSeconds, problem)) Fail("the " + std::string(RoleName(role)) + " engine: " + problem);
    engines[role].reset();
}

void DeviceHost::Deliver(Role role, const std::string& operation, const std::string& text) {
    if (!IsRunning(role)) return Fail(operation + " cannot reach the " + RoleName(role) + " engine: it is not running");
    Answer(role, engines[role]->Request({{"message", operation}, {"text", text}}, settings.timeoutSeconds));
}

void DeviceHost::Answer(Role role, const EngineProcess::Reply& reply) {
    for (const std::string& text : reply.output) out << text << std::endl;
    if (reply.answered) {
        tally.Add(Count(reply.end, "passed"), Count(reply.end, "failed"));
        if (reply.end.contains("error")) {
            std::string error = Text(reply.end, "error");
            Fail("the " + std::string(RoleName(role)) + " engine: " + (error.empty() ? "an error it did not name" : error));
        }
    } else if (engines[role] && !ReportEnd(role)) {
        Fail("the " + std::string(RoleName(role)) + " engine: " + reply.problem);
    }
    for (const nlohmann::json& call : reply.calls) React(role, call);
}

void DeviceHost::React(Role role, const nlohmann::json& call) {
    std::string operation = Text(call, "operation");
    std::string kind = Text(call, "call");
    if (reactionDepth >= MaxReactionDepth) {
        return Fail("the engines' calls go round in circles; " + operation + " from the " + RoleName(role) + " engine is ignored");
    }
    ++reactionDepth;
    if (operation == "applyWallpaper" && kind == "activity") {
        OpenPreview();
    } else if (operation == "clearWallpaper" && kind == "static") {
        wallpaperSet = false;
        colors.reset();
        StopEngine(Wallpaper);
    } else if (operation == "notifyColorsChanged" && kind == "wallpaper" && role == Wallpaper) {
        std::vector<std::string> told;
        std::istringstream words(Text(call, "argument"));
        for (std::string word; words >> word;) told.push_back(word);
        if (const auto parsed = ColorsOf(told)) {
            colors = parsed;
            Note("the wallpaper's colours are now " + Text(call, "argument"));
        } else {
            Fail("the wallpaper engine told colours the phone cannot take: \"" + Text(call, "argument") + "\"");
        }
    } else {
        Note("the " + std::string(RoleName(role)) + " engine called " + kind + " " + operation +
             ", which this device does not offer; ignored");
    }
    --reactionDepth;
}

void DeviceHost::OpenPreview() {
    if (IsRunning(Preview)) Deliver(Preview, "RunMode", "preview");
    else StartEngine(Preview);
}

void DeviceHost::SetWallpaper() {
    if (!IsRunning(Preview)) return Fail("device set: no preview is open");
    StopEngine(Preview);
    wallpaperSet = true;
    // A wallpaper set anew is live again, whatever happened to the one before.
    staticWallpaper = false;
    wallpaperDeaths.clear();
    if (IsRunning(App)) Deliver(App, "AndroidWallpaperChanged", "");
    else Note("the app is not running: AndroidWallpaperChanged is not sent");
    if (IsRunning(Wallpaper)) Deliver(Wallpaper, "RunMode", "wallpaper");
    else StartEngine(Wallpaper);
}

void DeviceHost::ReportEnds() {
    for (Role role : {App, Preview, Wallpaper}) {
        if (!engines[role] || engines[role]->Running()) continue;
        ReportEnd(role);
        engines[role].reset();
        // An engine that exited with status 0 ended itself; only a failed end is a death.
        if (role == Wallpaper && wallpaperSet && endedBadly[role]) WallpaperDied();
    }
}

void DeviceHost::WallpaperDied() {
    if (staticWallpaper) return;
    const double now = clock.Now();
    std::erase_if(wallpaperDeaths, [now](double at) { return now - at > 60.0; });
    wallpaperDeaths.push_back(now);
    const long within10 = std::count_if(wallpaperDeaths.begin(), wallpaperDeaths.end(), [now](double at) { return now - at <= 10.0; });
    if (within10 >= 2) {
        // As the phone's framework resets a wallpaper that keeps crashing: no more restarts.
        staticWallpaper = true;
        const WallpaperStill::Choice still = StaticFrame();
        staticSource = still.source;
        // The phone themes itself after the frame it now shows.
        if (auto themed = engine::WallpaperColors::FromImage(still.image)) colors = std::move(themed);
        Note("the wallpaper engine ended twice within 10 s; the phone shows " +
             (still.path.empty() ? std::string("no frame of it (none kept, no catalog preview)")
                                 : "the static frame " + still.path + (still.source == WallpaperStill::Source::LastFrame
                                                                          ? " (its last good frame)"
                                                                          : " (its catalog preview)")) +
             " in its place");
        return;
    }
    // Twice as long for each end within the last minute: 0.5 s, 1 s, 2 s, at most 8 s.
    const double backoff = 0.5 * static_cast<double>(1 << std::min<size_t>(wallpaperDeaths.size() - 1, 4));
    Note(fmt::format("the wallpaper engine ended; restarting it in {} s", backoff));
    clock.Wait(backoff);
    StartEngine(Wallpaper);
}

WallpaperStill::Choice DeviceHost::StaticFrame() {
    const StoredWallpaper stored = StoredWallpaper::Read(settings.dataDir, app::StorageHelper::WALLPAPER_FILE_LIVE);
    const std::string name = stored.state == StoredWallpaper::State::Name ? stored.name : std::string();
    WallpaperStill::Choice choice = WallpaperStill::Choose(settings.dataDir, settings.contentDir, name);
    if (!choice.problem.empty()) Note(choice.problem);
    return choice;
}

bool DeviceHost::ReportEnd(Role role) {
    std::string how;
    bool bad = false;
    if (!engines[role] || !engines[role]->TakeUnexpectedEnd(how, bad)) return false;
    endedBadly[role] = bad;
    std::string text = "the " + std::string(RoleName(role)) + " engine ended with " + how;
    if (bad) Fail(text);
    else Note(text);
    return true;
}

void DeviceHost::Note(const std::string& message) { std::cerr << "device: " << message << std::endl; }

}  // namespace host
