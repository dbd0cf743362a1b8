#include "host/run/FramePacer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/runtime/IdleWhenStill.h"
#include "app/runtime/LauncherOffset.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"

namespace host {

using engine::Log;

void FramePacer::Configure(float fps, float cap) {
    frameTime = 1.0f / fps;
    frameCap = cap;
}

bool FramePacer::BeginTick() {
    const double tick = static_cast<double>(frameTime);
    if (!visible) {
        // No frame: only the host's time moves on. The clock is set from the moment of hiding, so
        // an hour of frame times adds up to the hour exactly.
        hiddenSeconds += tick;
        if (hiddenAt) engine::Clock::Set(hiddenAt->AddMilliseconds(std::llround(hiddenSeconds * 1000.0)));
        return false;
    }
    hostTime += tick;
    tickCap = FrameCap();
    tickIdle = tickCap > 0.0f && app::IdleWhenStill::CurrentIdleRate() > 0.0f;
    return true;
}

std::optional<FramePacer::Frame> FramePacer::FrameDue(bool inputPending) {
    const double tick = static_cast<double>(frameTime);
    const bool woken = tickIdle && (wake || inputPending || app::LauncherOffset::Get() != offsetAtFrame);
    sinceFrame += frameTime;
    if (tickCap > 0.0f) {
        // Frames land on ticks: the first tick within half a tick of the due time draws. A due time
        // fallen behind (ticks longer than the cap's interval) starts again from this one.
        if (!woken && hostTime + tick / 2 < nextFrameDue) return std::nullopt;
        const double interval = 1.0 / static_cast<double>(tickCap);
        nextFrameDue = woken || nextFrameDue + interval < hostTime - tick / 2 ? hostTime + interval : nextFrameDue + interval;
    }
    wake = false;
    const float sinceLast = sinceFrame;
    sinceFrame = 0.0f;
    // A frame held back by the cap or an idle rate cost one tick, not the wait before it: what the
    // adaptive quality judges the device by.
    return Frame{sinceLast, lastFrameCost > 0.0f ? lastFrameCost : sinceLast};
}

void FramePacer::FrameStepped() {
    lastFrameCost = frameTime;
    ++framesStepped;
    offsetAtFrame = app::LauncherOffset::Get();
    // A scene that went idle or woke in this frame: the next frame is due by the cap it left.
    const float capAfter = FrameCap();
    if (tickCap > 0.0f && capAfter != tickCap) nextFrameDue = hostTime + 1.0 / static_cast<double>(capAfter);
}

float FramePacer::FrameCap() const {
    float cap = frameCap;
    if (batterySaver) cap = cap > 0.0f ? std::min(cap, BatterySaverCap) : BatterySaverCap;
    const float idle = app::IdleWhenStill::CurrentIdleRate();
    return cap > 0.0f && idle > 0.0f ? std::min(cap, idle) : cap;
}

void FramePacer::SetBatterySaver(bool on) {
    if (on == batterySaver) return;
    batterySaver = on;
    Wake();
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    if (on) {
        levelBeforeSaver = quality.GetQualityLevel();
        quality.SetQualityLevel(0);
    } else if (levelBeforeSaver >= 0) {
        quality.SetQualityLevel(levelBeforeSaver);
    }
    quality.SetHeld(on);
    Log::Info(fmt::format("Battery saver {}: at most {} frames a second, quality {}", on ? "on" : "off", FrameCap(),
                          quality.CurrentLevel().name));
}

void FramePacer::SetVisible(bool shown) {
    if (shown == visible) return;
    visible = shown;
    if (!shown) {
        hiddenSeconds = 0;
        hiddenAt.reset();
        if (engine::Clock::IsVirtual()) hiddenAt = engine::Clock::Now();
        Log::Info("The engine is hidden: no frames, no sensor reads until it is shown");
    } else {
        Log::Info(fmt::format("The engine is shown after {:.3f} s hidden", hiddenSeconds));
        Wake();
    }
}

double FramePacer::NextFrameTime() const {
    return engine::Time::UnscaledTime() + static_cast<double>(sinceFrame + frameTime);
}

void FramePacer::SetFps(float fps) {
    if (fps > 0.0f && std::isfinite(fps)) frameTime = 1.0f / fps;
}

void FramePacer::SetFrameCost(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) lastFrameCost = seconds;
}

void FramePacer::SetFrameTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) frameTime = seconds;
}

}  // namespace host
