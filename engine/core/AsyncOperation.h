#pragma once

namespace engine {

// Progress of an asynchronous scene load or unload; completes on a later frame than it was asked.
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.0f : (waitingForActivation ? 0.9f : 0.0f); }
    // A load that is not allowed to activate stops at 0.9 until this is set again.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    bool done = false;
    bool waitingForActivation = false;
    long requestedFrame = 0;
};

}  // namespace engine
