/*
 * Interprets a device script: RunText opens the app, feeds the text to Line one line at a time and
 * prints the summary once the phone is shut down. Line picks a handler by the first words: a
 * scenario line for an engine, an act on the phone, or a check of the phone or of a stored
 * wallpaper file. The line number kept in the tally ties results to their place in the script, so
 * it moves on before a line runs. A wrong line is tallied as a failure and the script goes on.
 */
#include "host/device/DeviceScript.h"

#include <signal.h>

#include <cstdlib>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/core/StorageHelper.h"
#include "engine/core/FileUtil.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/WallpaperColors.h"
#include "host/device/AnswerFields.h"
#include "host/device/DeviceNote.h"
#include "host/scenario/ScenarioRegistry.h"
#include "host/scenario/StoredWallpaper.h"

namespace host {

namespace {
// Joins the colours with single spaces for the messages of a check; a missing set reads "no
// colours".
std::string Joined(const std::optional<engine::WallpaperColors>& colors) {
    if (!colors) return "no colours";
    std::string text;
    for (const std::string& c : colors->Texts()) text += (text.empty() ? "" : " ") + c;
    return text;
}
}  // namespace

// Keeps references, so all four must outlive the script; DeviceHost declares its settings, tally
// and phone before the script, so they are destroyed after it.
DeviceScript::DeviceScript(const DeviceHostSettings& s, Phone& p, ScriptTally& t, std::ostream& o)
    : settings(s), phone(p), tally(t), out(o) {}

int DeviceScript::Run() {
    std::string why;
    auto text = engine::FileUtil::Read(settings.script, &why);
    if (!text) {
        out << settings.script << ":0: expected a readable device script, got nothing (the file cannot be read: " << why
            << ")\n"
            << "0 passed, 1 failed" << std::endl;
        return 1;
    }
    return RunText(*text);
}

int DeviceScript::RunText(const std::string& text) {
    // A write to an engine that has just died must come back as an error, not end the host.
    ::signal(SIGPIPE, SIG_IGN);
    tally.SetLine(0);
    phone.OpenApp();
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        // Empty and comment lines are counted too, so the numbers match those of an editor.
        tally.SetLine(tally.Line() + 1);
        Line(raw);
    }
    tally.SetLine(tally.Line() + 1);
    phone.ReportEnds();
    // Comes before the summary, so that a failure tallied during the shutdown still reaches the
    // counts and the exit status.
    phone.ShutDown();
    out << tally.Passed() << " passed, " << tally.Failed() << " failed" << std::endl;
    return tally.Failed() == 0 ? 0 : 1;
}

void DeviceScript::Line(const std::string& raw) {
    // Drops one trailing carriage return, which getline leaves in a script with CRLF line ends.
    std::string clean = ScenarioRegistry::StripComment(raw.empty() || raw.back() != '\r' ? raw : raw.substr(0, raw.size() - 1));
    std::vector<std::string> words = ScenarioRegistry::Split(clean);
    if (words.empty()) return;
    // An engine that ended since the last line is reported first, so this line acts on the phone's
    // present state.
    phone.ReportEnds();
    const std::string& first = words[0];
    Role role = App;
    if (ParseRole(first, role)) {
        // The rest is cut out of the text, not joined from the words, so its inner spacing stays
        // as written. For "app  step 2", begin is 0, end is 3 and restAt is 5, which leaves "step
        // 2".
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
    // Catches an engine that ended during this line while the tally still holds the line's number.
    phone.ReportEnds();
}

void DeviceScript::EngineLine(Role role, const std::string& name, const std::string& rest) {
    if (!phone.IsRunning(role)) {
        // Opening the app is the person's to do at any time; the preview and the wallpaper only
        // run when the phone starts them.
        if (role != App) return Fail("the " + name + " engine is not running");
        // If the app does not open, the line is dropped and no further failure is added here.
        if (!phone.OpenApp()) return;
    }
    phone.SendLine(role, rest, tally.Line());
}

// Word counts are matched exactly, so a surplus word ends in the usage failure instead of being
// ignored; a bare "device" gets there through the empty what.
void DeviceScript::DeviceCommand(const std::vector<std::string>& w) {
    const std::string what = w.size() >= 2 ? w[1] : std::string();
    if (what == "set" && w.size() == 2) {
        phone.SetWallpaper();
    } else if (what == "cancel" && w.size() == 2) {
        phone.CancelPreview();
    } else if (what == "reboot" && w.size() == 2) {
        phone.Reboot();
    } else if (what == "clear" && w.size() == 2) {
        phone.ClearWallpaper();
    } else if (what == "screen" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        phone.SetScreen(w[2] == "on");
    } else if (what == "battery-saver" && w.size() == 3 && (w[2] == "on" || w[2] == "off")) {
        phone.SetBatterySaver(w[2] == "on");
    } else if (what == "offsets" && w.size() == 3) {
        // The person swipes the home screen's pages: the launcher reports where it is, 0 to 1.
        char* end = nullptr;
        const float x = std::strtof(w[2].c_str(), &end);
        // The end check refuses trailing text such as "0.5x". The range test is negated as a whole
        // so that "nan", which strtof accepts, fails it too.
        if (*end != '\0' || !(x >= 0.0f && x <= 1.0f)) return Fail("expected a page offset from 0 to 1, got \"" + w[2] + "\"");
        phone.ScrollPages(w[2]);
    } else if ((what == "app-over" || what == "home") && w.size() == 2) {
        phone.SetAppOver(what == "app-over");
    } else if (Role role = App; what == "kill" && w.size() == 3 && ParseRole(w[2], role)) {
        // The system ends a process (low memory): no goodbye, and no failure of the script.
        if (!phone.IsRunning(role)) return Fail("device kill: the " + w[2] + " engine is not running");
        phone.Kill(role);
    } else {
        Fail("expected device set, device cancel, device reboot, device clear, device screen on|off, device app-over, "
             "device home, device battery-saver on|off, device offsets X or device kill app|preview|wallpaper");
    }
}

void DeviceScript::ExpectDevice(const std::vector<std::string>& w) {
    if (w.size() >= 3 && (w[2] == "rendering" || w[2] == "idle")) {
        Role role = App;
        if (w.size() != 4 || !ParseRole(w[3], role)) return Fail("expected expect device " + w[2] + " app|preview|wallpaper");
        return ExpectActivity(w[2], role);
    }
    // A state is one word split at its first dash: "preview-running" gives who "preview" and how
    // "running". With more than three words the state stays empty, so what is not handled in
    // between ends in the usage failure.
    const std::string state = w.size() == 3 ? w[2] : std::string();
    size_t dash = state.find('-');
    std::string who = state.substr(0, dash);
    std::string how = dash == std::string::npos ? std::string() : state.substr(dash + 1);
    if (w.size() >= 3 && w[2] == "colors") return ExpectColors(w);
    // Has to come before the role check below, which would take "wallpaper-static" for the
    // wallpaper role with an unknown "static" and refuse it.
    if (w.size() >= 3 && w[2] == "wallpaper-static") {
        // Optionally which still: the kept last frame, the catalog preview, or none of them.
        const std::string which = w.size() == 4 ? w[3] : std::string();
        if (w.size() > 4 || (w.size() == 4 && which != "last" && which != "preview" && which != "none"))
            return Fail("expected expect device wallpaper-static [last|preview|none]");
        const std::string still = WallpaperStill::SourceName(phone.StillSource());
        // A still must be showing whichever source was asked for, "none" included: that word is
        // compared with the source's name and does not mean that no still is shown.
        if (!phone.ShowsStill())
            return Expect(false, "the static frame in place of the live wallpaper",
                          phone.IsRunning(Wallpaper) ? "the wallpaper engine running" : "no static frame");
        return Expect(which.empty() || which == still, "the static frame (" + which + ") in place of the live wallpaper",
                      "the static frame (" + still + ")");
    }
    Role role = App;
    if (!ParseRole(who, role) || (how != "running" && how != "stopped"))
        return Fail("expected expect device app|preview|wallpaper-running|stopped (for example preview-running), "
                    "expect device rendering|idle app|preview|wallpaper, expect device wallpaper-static or "
                    "expect device colors");
    bool running = phone.IsRunning(role);
    // One comparison serves both words: for "stopped" the right side is false, so the check passes
    // when the engine is not running.
    tally.Expect(running == (how == "running"), "the " + who + " engine " + how, running ? "running" : "stopped");
}

void DeviceScript::ExpectColors(const std::vector<std::string>& w) {
    const std::string usage = "expected expect device colors none, or expect device colors COLOR [COLOR [COLOR]] "
                              "(RRGGBB or a colour name, primary first)";
    // Four to six words leave room for one to three colours after "expect device colors".
    if (w.size() < 4 || w.size() > 6) return Fail(usage);
    const std::optional<engine::WallpaperColors>& colors = phone.Colors();
    if (w.size() == 4 && w[3] == "none") return Expect(!colors, "the wallpaper's colours no colours", Joined(colors));
    std::vector<std::string> texts;
    for (size_t i = 3; i < w.size(); ++i) {
        // A word starting with # is a comment in a script: hexadecimal comes bare (or quoted).
        std::string text = ScenarioRegistry::Unquote(w[i]);
        // Six bare hexadecimal digits get their # back, so ff8800 becomes #ff8800; names and
        // quoted words that already have the # go to the parser unchanged.
        if (text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) text = "#" + text;
        if (engine::Color c; !engine::ColorUtility::TryParseHtmlString(text, c)) return Fail(usage + ", got " + Quoted(w[i]));
        texts.push_back(text);
    }
    const std::optional<engine::WallpaperColors> expected = Phone::ColorsOf(texts);
    // Near enough that the phone would theme itself the same.
    Expect(colors && expected->Matches(*colors), "the wallpaper's colours " + Joined(expected), Joined(colors));
}

// Judges by what changed since the engine was last shown or hidden, not by totals: 120 frames in
// the status against 100 in LastShown count as 20.
void DeviceScript::ExpectActivity(const std::string& how, Role role) {
    const std::string who = RoleName(role);
    if (!phone.IsRunning(role)) return Expect(false, "the " + who + " engine " + how, "it is not running");
    nlohmann::json status = phone.Status(role);
    // Without a status there is nothing to compare, so this check adds neither a pass nor a
    // failure.
    if (status.is_null()) return;
    const Phone::Shown& shown = phone.LastShown(role);
    // An answer without the flag counts as visible, so an idle check cannot pass merely because
    // the field is absent.
    const bool visible = AnswerFlag(status, "visible", true);
    const long frames = AnswerNumber(status, "frames") - shown.frames;
    const long reads = AnswerNumber(status, "sensorReads") - shown.sensorReads;
    if (how == "rendering") {
        // Shown, and drawing the frames it is stepped.
        return Expect(visible && frames > 0, "the " + who + " engine rendering",
                      !visible ? std::string("hidden") : "no frame since it was shown");
    }
    // The calls in the status answer may have ended the engine: then there is no processor time to read.
    if (const double cpu = phone.CpuSeconds(role); cpu >= 0)
        Note(fmt::format("the {} engine used {:.3f} s of processor time since it was {}", who, cpu - shown.cpuSeconds,
                         visible ? "shown" : "hidden"));
    // All three must hold: a hidden engine that drew one frame or read a sensor once is not idle.
    // The processor time noted above does not affect the result.
    Expect(!visible && frames == 0 && reads == 0, "the " + who + " engine idle (hidden, no frame, no sensor read)",
           visible ? std::string("visible")
                   : fmt::format("{} frames and {} sensor reads since it was hidden", frames, reads));
}

void DeviceScript::ExpectFile(const std::vector<std::string>& w, const std::string& clean) {
    const char* file = nullptr;
    if (w.size() >= 3 && w[2] == "live") file = app::StorageHelper::WALLPAPER_FILE_LIVE;
    if (w.size() >= 3 && w[2] == "preview") file = app::StorageHelper::WALLPAPER_FILE_PREVIEW;
    // The name is required, so an empty one has to be written as "" to count as a fourth word.
    if (!file || w.size() < 4) return Fail("expected expect file live|preview NAME (\"\" for the empty name)");
    // Taken as the rest of the line after three words and not as w[3], so that a name with spaces
    // is compared whole.
    std::string name = ScenarioRegistry::RestAfter(clean, 3);
    StoredWallpaper stored = StoredWallpaper::Read(settings.dataDir, file);
    tally.Expect(stored.Holds(name), std::string(file) + " holding \"" + name + "\"", stored.Describe());
}

}  // namespace host
