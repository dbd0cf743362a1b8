#pragma once

namespace host {

class HostRun;

// What an area of the host (a group of scenario commands, say) keeps for one run: made by its
// RunExtension when the run starts, owned by the run, told about frames, finished before the engine
// shuts down and destroyed in reverse order of creation. Everything of a run lives here or in the
// run, never in file-scope variables, so a second run in the process starts clean.
class RunPart {
public:
    virtual ~RunPart() = default;
    // Just before each frame is stepped (the first one too): set what the frame's input must see.
    virtual void BeforeFrame(HostRun&) {}
    virtual void AfterFrame(HostRun&) {}
    // The Android side is about to hide the engine (visible false) or has shown it again.
    virtual void VisibilityChanged(HostRun&, bool /*visible*/) {}
    // Before the engine shuts down; the engine and the platform stand-ins are still there.
    virtual void Finish(HostRun&) {}
};

}  // namespace host
