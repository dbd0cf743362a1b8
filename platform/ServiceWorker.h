#pragma once
#include <functional>

namespace platform {

// The one background thread on which remote service continuations run. Work runs in the order
// posted. The stand-ins end their tasks on the main thread at a frame boundary and then wait for
// the worker to become idle, so everything the continuations post back to the main thread lands
// at the same frame in every run.
class ServiceWorker {
public:
    // From any thread. Started on first use.
    static void Post(std::function<void()> work);
    // Returns once nothing is queued or running, including work queued by running work. Does
    // nothing when called on the worker itself.
    static void WaitIdle();
    static bool IsWorkerThread();
};

}  // namespace platform
