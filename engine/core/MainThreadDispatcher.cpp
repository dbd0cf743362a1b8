/*
 * Runs queued work on the thread that calls RunPending: posted work first, then delayed work that
 * is due, then the tickers. Only the pending queue is shared between threads and guarded by the
 * mutex; the other lists are touched without it.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"

namespace engine {

MainThreadDispatcher::State& MainThreadDispatcher::S() { return EngineContext::Current().dispatcher; }

void MainThreadDispatcher::Post(std::function<void()> work) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.pending.push_back(std::move(work));
}

void MainThreadDispatcher::RunPending() {
    State& s = S();
    auto& running = s.running;
    auto& delayed = s.delayed;
    auto& tickers = s.tickers;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short and lets running work call Post without deadlocking on the
        // mutex.
        running.swap(s.pending);
    }
    for (auto& work : running) work();
    running.clear();

    if (!delayed.empty()) {
        double now = Time::UnscaledTime();
        for (size_t i = 0; i < delayed.size();) {
            // The tolerance absorbs rounding: work due at 0.1 + 0.2 = 0.30000000000000004 still
            // runs when now is 0.3.
            if (delayed[i].at <= now + 1e-9) {
                // Taken out and erased before the call, because work may call PostDelayed and
                // reallocate the list.
                auto work = std::move(delayed[i].work);
                delayed.erase(delayed.begin() + static_cast<long>(i));
                work();
            } else {
                ++i;
            }
        }
    }
    // Tickers removed while ticking are only blanked here and dropped after the pass.
    s.ticking = true;
    for (size_t i = 0; i < tickers.size(); ++i)
        if (tickers[i].key) tickers[i].work();
    s.ticking = false;
    for (size_t i = 0; i < tickers.size();) {
        if (!tickers[i].key) tickers.erase(tickers.begin() + static_cast<long>(i));
        else ++i;
    }
}

void MainThreadDispatcher::PostDelayed(double seconds, std::function<void()> work) {
    S().delayed.push_back({Time::UnscaledTime() + seconds, std::move(work)});
}

void MainThreadDispatcher::AddTicker(const void* key, std::function<void()> work) {
    RemoveTicker(key);
    S().tickers.push_back({key, std::move(work)});
}

void MainThreadDispatcher::RemoveTicker(const void* key) {
    State& s = S();
    auto& tickers = s.tickers;
    for (auto it = tickers.begin(); it != tickers.end(); ++it) {
        if (it->key != key) continue;
        // Erasing during the pass would shift later tickers down and skip one. Null marks a
        // removed entry, so real keys must not be null.
        if (s.ticking) it->key = nullptr;
        else tickers.erase(it);
        return;
    }
}

size_t MainThreadDispatcher::PendingCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.pending.size();
}

}  // namespace engine
