#pragma once
#include <functional>
#include <mutex>
#include <vector>
#include <cstddef>

namespace engine {

// Hands work from other threads (service continuations, SDK callbacks) to the main thread.
// Post is safe from any thread; the engine runs what was posted at one fixed point of each frame.
// What waits belongs to the running engine's context, so work posted for an earlier engine never
// reaches a later one.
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

    // An engine's queues (EngineContext holds one).
    struct State {
        struct Delayed {
            double at;
            std::function<void()> work;
        };
        struct Ticker {
            const void* key;
            std::function<void()> work;
        };
        std::vector<Delayed> delayed;
        std::vector<Ticker> tickers;
        bool ticking = false;
        std::mutex mutex;
        std::vector<std::function<void()>> pending;
        std::vector<std::function<void()>> running;
    };

private:
    static State& S();
};

}  // namespace engine
