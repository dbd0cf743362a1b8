/*
 * Declares the command-line options of a run and binds each to a field of RunOptions, which CLI11
 * fills when it parses the arguments. The RunOptions object must therefore outlive the parsing,
 * and a field keeps the value it had when its option is absent.
 */
#include "host/run/RunOptions.h"

#include <exception>
#include <string>

#include <CLI/CLI.hpp>

namespace host {

// Only the types are CLI11's to check; values are checked once, by RunConfig::Parse.
void AddRunOptions(CLI::App& app, RunOptions& o) {
    // capture_default_str puts the field's value at this moment into the help text, so a default
    // that a command changes must be set before this function is called.
    app.add_option("--mode", o.mode, "Run mode the Android side sends: application, wallpaper, preview or none")
        ->capture_default_str();
    app.add_option("--data", o.dataDir, "Persistent data folder (created when missing)")->required();
    app.add_option("--platform", o.platform, "Platform identity: android, editor or desktop")->capture_default_str();
    app.add_flag("--debug", o.debug, "Run as a debug build");
    // Given, it is a count as render's is: -1 and 0 are refused, not read as "the default" and "one".
    app.add_option("--frames", o.frames, "Frames in all, 1 or more (default 300 without a script; with one, extra frames up to N)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // For CLI11 an empty string from a validator means success and any other string is
                // the error text. The check runs only on a value that was given, so the -1 in
                // RunOptions survives when the option is absent.
                int n = 0;
                try {
                    // stoi stops at the first character that is not part of the number: "12abc"
                    // gives 12 and passes here, which leaves it to the conversion to int.
                    n = std::stoi(text);
                } catch (const std::exception&) {
                    return std::string();  // not a number: CLI11's own type check says so
                }
                return n >= 1 ? std::string() : "must be 1 or more, got " + text;
            },
            "1 or more"));
    app.add_option("--fps", o.fps, "Frames per second of engine time, 0.1 to 1000")->capture_default_str();
    app.add_option("--frame-cap", o.frameCap, "Most frames per second the engine steps (0 for one every tick), 1 to 1000")
        ->capture_default_str();
    app.add_option("--seed", o.seed, "Seed of the engine's random numbers")->capture_default_str();
    app.add_option("--screen", o.screen, "Screen size WxH in pixels")->capture_default_str();
    // No default is captured here: the empty string stands for one that depends on --window and
    // --sensor-trace, and RunConfig::Parse works it out.
    app.add_option("--sensors", o.sensors,
                   "Motion sensors present: gyro (with accelerometer), accel or none (default: gyro; none in a "
                   "window without --sensor-trace, so the mouse drags as a touch does)");
    app.add_option("--script", o.script, "Scenario script to run after the first frame (its commands: docs/scenarios.md)");
    app.add_option("--services", o.servicesFile, "JSON settings of the platform stand-ins");
    app.add_option("--clock", o.clock, "Local wall clock at the start, YYYY-MM-DDTHH:MM:SS (default: system time)");
    app.add_option("--content", o.contentDir, "Content folder (default: the repository's content/)");
    app.add_option("--scene", o.scene, "First scene: a scene name of the build list or a scene file (default: build index 0)");
    app.add_option("--backend", o.backend,
                   "Render backend: gles (pixels), or null (every frame drawn headless and recorded, no pixels: "
                   "for runs that check logic only; no --window, --shots or screenshots)")
        ->capture_default_str();
    // The window and the shots are bound into o.render, whose contents decide whether a gles run
    // draws at all.
    app.add_flag("--window", o.render.window, "Render in an SDL window, with its mouse, keys and real-time frames");
    app.add_option("--shots", o.render.shotsDir, "Write rendered frames as PNG into this folder (headless unless --window)");
    app.add_option("--shot-every", o.render.shotEvery, "With --shots: every Nth frame, from the first")->capture_default_str();
    AddSensorTraceOption(app, o);
}

void AddSensorTraceOption(CLI::App& app, RunOptions& o) {
    app.add_option("--sensor-trace", o.sensorTrace,
                   "CSV of device motion (t,gx,gy,gz,ax,ay,az in s, rad/s, g) fed to the gyroscope and "
                   "accelerometer at each frame's time; overrides the scenario's gyro and accel values");
}

}  // namespace host
