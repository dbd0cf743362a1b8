/*
 * Turns the options as given into a checked, typed configuration, or into one error text.
 * RunConfig::Parse tests the options in a fixed order and stops at the first bad one, so a caller
 * learns of a single problem at a time. Words and sizes go through small parsers that return false
 * on failure, numbers are checked in place, and the plain values are copied once the checks have
 * passed.
 */
#include "host/run/RunConfig.h"

#include <exception>

#include <fmt/format.h>

#include "engine/render/Image.h"

namespace host {

namespace {

// Splits at the first x and requires stoi to use up each side: "1080x2340" passes, while "1080
// x2340" and "1080x2340px" leave characters over and "1080x" makes stoi throw. w and h may already
// have been changed when this returns false.
bool ParseScreen(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

bool ParseMode(const std::string& text, RunModeOption& out) {
    // Compares with ModeName, so the accepted words and the words sent to the app cannot drift
    // apart. A new mode has to be added to this list as well as to the switch there.
    for (RunModeOption m : {RunModeOption::Application, RunModeOption::Wallpaper, RunModeOption::Preview,
                            RunModeOption::None})
        if (text == RunConfig::ModeName(m)) {
            out = m;
            return true;
        }
    return false;
}

bool ParseSensors(const std::string& text, SensorSet& out) {
    if (text == "gyro") out = SensorSet::GyroscopeAndAccelerometer;
    else if (text == "accel") out = SensorSet::Accelerometer;
    else if (text == "none") out = SensorSet::None;
    else return false;
    return true;
}

}  // namespace

const char* RunConfig::ModeName(RunModeOption mode) {
    switch (mode) {
        case RunModeOption::Application: return "application";
        case RunModeOption::Wallpaper: return "wallpaper";
        case RunModeOption::Preview: return "preview";
        case RunModeOption::None: return "none";
    }
    return "none";
}

std::optional<RunConfig> RunConfig::Parse(const RunOptions& o, std::string& error) {
    RunConfig c;
    if (o.dataDir.empty()) {
        error = "No data folder: give --data DIR";
        return std::nullopt;
    }
    if (!engine::Application::ParsePlatform(o.platform, c.platform)) {
        error = "Unknown platform \"" + o.platform + "\": expected android, editor or desktop";
        return std::nullopt;
    }
    if (!ParseScreen(o.screen, c.screenWidth, c.screenHeight)) {
        error = "Bad screen size \"" + o.screen + "\": expected WxH, for example 1080x2340";
        return std::nullopt;
    }
    // Two frames of a screen past the picture budget take gigabytes, and its last good frame could not
    // be read back.
    if (static_cast<long long>(c.screenWidth) * c.screenHeight > engine::Image::MAX_PIXELS) {
        // Both sides can pass ParseScreen while their product is still too large: 8192x4096 stays
        // within 16384 a side but has twice the pixels of 4096x4096.
        error = fmt::format("Bad screen size \"{}\": at most {} pixels (4096x4096), the most a picture of ours may have",
                            o.screen, engine::Image::MAX_PIXELS);
        return std::nullopt;
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The frame cap check below has the same form.
    if (!(o.fps >= 0.1f && o.fps <= 1000.0f)) {
        error = fmt::format("Bad frame rate {}: expected a number from 0.1 to 1000", o.fps);
        return std::nullopt;
    }
    if (!(o.frameCap == 0.0f || (o.frameCap >= 1.0f && o.frameCap <= 1000.0f))) {
        error = fmt::format("Bad frame cap {}: expected 0 (none) or a number from 1 to 1000", o.frameCap);
        return std::nullopt;
    }
    // -1 gets through because it is the value RunOptions holds when no count was given.
    if (o.frames < -1) {
        error = "Bad frame count " + std::to_string(o.frames) + ": expected 0 or more";
        return std::nullopt;
    }
    // A desktop has no motion sensors of its own: in a window the mouse stands in for them, unless
    // a recorded trace plays into them.
    if (o.sensors.empty()) c.sensors = o.render.window && o.sensorTrace.empty() ? SensorSet::None : SensorSet::GyroscopeAndAccelerometer;
    else if (!ParseSensors(o.sensors, c.sensors)) {
        error = "Unknown sensors \"" + o.sensors + "\": expected gyro, accel or none";
        return std::nullopt;
    }
    if (!ParseMode(o.mode, c.mode)) {
        error = "Unknown run mode \"" + o.mode + "\": expected application, wallpaper, preview or none";
        return std::nullopt;
    }
    if (!o.clock.empty()) {
        // An empty c.clock later means the system's time, so a text that fails to parse has to
        // stop here rather than pass as if no clock had been given.
        c.clock = engine::DateTime::Parse(o.clock);
        if (!c.clock) {
            error = "Bad clock \"" + o.clock + "\": expected YYYY-MM-DDTHH:MM:SS";
            return std::nullopt;
        }
    }
    if (o.render.shotEvery < 1) {
        error = "Bad shot interval " + std::to_string(o.render.shotEvery) + ": expected 1 or more";
        return std::nullopt;
    }
    if (o.backend == "null") c.backend = BackendOption::Null;
    else if (o.backend != "gles") {
        error = "Unknown backend \"" + o.backend + "\": expected gles or null";
        return std::nullopt;
    }
    // Has to come after the backend is chosen: until then c.backend holds its default and
    // UsesNullBackend returns false.
    if (c.UsesNullBackend() && o.render.Any()) {
        const char* output = o.render.window              ? "a window"
                             : !o.render.shotsDir.empty() ? "shots"
                             : !o.render.videoFile.empty() ? "a video"
                                                           : "a still";
        error = std::string("The null backend draws no pixels, so the run cannot show or write ") + output +
                ": use --backend gles";
        return std::nullopt;
    }
    c.dataDir = o.dataDir;
    c.debug = o.debug;
    c.frames = o.frames;
    c.fps = o.fps;
    c.frameCap = o.frameCap;
    c.seed = o.seed;
    c.script = o.script;
    c.servicesFile = o.servicesFile;
    c.contentDir = o.contentDir;
    c.scene = o.scene;
    c.logName = o.logName;
    c.logFile = o.logFile;
    c.sensorTrace = o.sensorTrace;
    c.render = o.render;
    return c;
}

}  // namespace host
