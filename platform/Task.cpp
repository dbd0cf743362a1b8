/*
 * Joins several tasks into one: a continuation on each counts down, and the last to run settles
 * the joint task.
 */
#include "platform/Task.h"

#include <atomic>

namespace platform {

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    Task<> all;
    if (tasks.empty()) {
        all.SetResult({});
        return all;
    }
    struct Count {
        std::atomic<size_t> left;
        std::atomic<bool> faulted{false};
        std::atomic<bool> canceled{false};
        std::mutex mutex;
        std::string errors;
    };
    auto count = std::make_shared<Count>();
    // Set before any continuation is attached, since a task that has already ended queues its own
    // at once.
    count->left = tasks.size();
    for (const auto& t : tasks) {
        t.ContinueWith([all, count](const Task<>& ended) mutable {
            if (ended.IsFaulted()) {
                count->faulted = true;
                std::lock_guard lock(count->mutex);
                if (!count->errors.empty()) count->errors += "; ";
                count->errors += ended.Error();
            }
            if (ended.IsCanceled()) count->canceled = true;
            // Comes after the outcome is recorded, so the last one sees them all: errors "a" and
            // "b" plus a cancel end as a fault, "a; b".
            if (--count->left != 0) return;
            if (count->faulted) {
                std::lock_guard lock(count->mutex);
                all.SetError(count->errors);
            } else if (count->canceled) {
                all.SetCanceled();
            } else {
                all.SetResult({});
            }
        });
    }
    return all;
}

}  // namespace platform
