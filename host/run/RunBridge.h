#pragma once
#include <string>

#include "host/run/RunConfig.h"

namespace host {

class FramePacer;
class RunObjects;

// The Android side's messages to the app's bridge object, as the phone sends them: "RunMode" with
// the run mode's text after the first frame, and whatever a scenario or the device host sends later.
// A message wakes a scene idling at a low rate.
class RunBridge {
public:
    static constexpr const char* Object = "AndroidWallpaperManager";

    // The messages go to the run's engine while it has one.
    RunBridge(RunObjects& o, FramePacer& p) : objects(o), pacer(p) {}

    // False when there is no engine or no bridge object took the message.
    bool Send(const std::string& operation, const std::string& text);
    // "RunMode" with the mode's text (nothing in the mode none); in the wallpaper and preview modes
    // first an error naming the file and the way out when no wallpaper was applied or selected.
    void SendRunMode(const RunConfig& config);

private:
    RunObjects& objects;
    FramePacer& pacer;
};

}  // namespace host
