#pragma once
#include <functional>
#include <mutex>
#include <vector>
#include <cstddef>

namespace engine {

// Hands work from other threads (service continuations, SDK callbacks) to the main thread.
// Post is safe from any thread; the engine runs what was posted at one fixed point of each frame.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while running waits for the next call.
    static void RunPending();
    static size_t PendingCount();
    // Main thread only: runs work at the first frame at which this much unscaled time has passed.
    static void PostDelayed(double unscaledSeconds, std::function<void()> work);
    // Main thread only: work run once per frame at the same point, until removed by its key.
    static void AddTicker(const void* key, std::function<void()> work);
    static void RemoveTicker(const void* key);
    static void Clear();

private:
    struct Delayed {
        double at;
        std::function<void()> work;
    };
    struct Ticker {
        const void* key;
        std::function<void()> work;
    };
    static inline std::vector<Delayed> delayed;
    static inline std::vector<Ticker> tickers;
    static inline bool ticking = false;
    static inline std::mutex mutex;
    static inline std::vector<std::function<void()>> pending;
    static inline std::vector<std::function<void()>> running;
};

}  // namespace engine
