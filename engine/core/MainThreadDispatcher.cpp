/*
 * Runs queued callbacks on the main thread in three passes of RunPending: posted work first, then
 * delayed work that is due, then the tickers. Post may come from other threads, so the pending
 * queue is guarded by the mutex. PostDelayed, AddTicker and RemoveTicker take no lock and must
 * stay on the thread that calls RunPending.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Time.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadDispatcher::RunPending() {
    {
        std::lock_guard lock(mutex);
        // The batch runs after the lock is released, so work may call Post itself without
        // deadlocking on the mutex.
        running.swap(pending);
    }
    for (auto& work : running) work();
    running.clear();

    if (!delayed.empty()) {
        double now = Time::UnscaledTime();
        for (size_t i = 0; i < delayed.size();) {
            if (delayed[i].at <= now + 1e-9) {
                // Moved out and erased before the call, since work may call PostDelayed and
                // reallocate the vector. The index stays, because the next entry has shifted into
                // it.
                auto work = std::move(delayed[i].work);
                delayed.erase(delayed.begin() + static_cast<long>(i));
                work();
            } else {
                ++i;
            }
        }
    }
    // Tickers removed while ticking are only blanked here and dropped after the pass.
    ticking = true;
    for (size_t i = 0; i < tickers.size(); ++i)
        if (tickers[i].key) tickers[i].work();
    ticking = false;
    for (size_t i = 0; i < tickers.size();) {
        if (!tickers[i].key) tickers.erase(tickers.begin() + static_cast<long>(i));
        else ++i;
    }
}

void MainThreadDispatcher::PostDelayed(double seconds, std::function<void()> work) {
    delayed.push_back({Time::UnscaledTime() + seconds, std::move(work)});
}

void MainThreadDispatcher::AddTicker(const void* key, std::function<void()> work) {
    RemoveTicker(key);
    tickers.push_back({key, std::move(work)});
}

void MainThreadDispatcher::RemoveTicker(const void* key) {
    for (auto it = tickers.begin(); it != tickers.end(); ++it) {
        if (it->key != key) continue;
        // Erasing mid-pass would shift the later entries and make the loop skip one.
        if (ticking) it->key = nullptr;
        else tickers.erase(it);
        return;
    }
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(mutex);
    return pending.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex);
    pending.clear();
    delayed.clear();
    tickers.clear();
}

}  // namespace engine
