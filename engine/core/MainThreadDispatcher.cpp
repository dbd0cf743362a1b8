#include "engine/core/MainThreadDispatcher.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadDispatcher::RunPending() {
    {
        std::lock_guard lock(mutex);
        if (pending.empty()) return;
        running.swap(pending);
    }
    for (auto& work : running) work();
    running.clear();
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(mutex);
    return pending.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex);
    pending.clear();
}

}  // namespace engine
