#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from other threads (service continuations, SDK callbacks) to the main thread.
// Post is safe from any thread; the engine runs what was posted at one fixed point of each frame.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while running waits for the next call.
    static void RunPending();
    static size_t PendingCount();
    static void Clear();

private:
    static inline std::mutex mutex;
    static inline std::vector<std::function<void()>> pending;
    static inline std::vector<std::function<void()>> running;
};

}  // namespace engine
