#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ServiceWorker.h"

namespace platform {

// The result type of a task that only reports how it ended.
struct Nothing {};

enum class TaskStatus { Running, Completed, Faulted, Canceled };

// An asynchronous operation of a remote service stand-in. Copies share one state. Continuations
// run on the service worker thread once the task has ended, never on the thread that ends it, so
// a caller never runs service callbacks inside its own frame code.
template <class T = Nothing>
class Task {
public:
    Task() : state(std::make_shared<State>()) {}

    TaskStatus Status() const {
        std::lock_guard lock(state->mutex);
        return state->status;
    }
    bool IsEnded() const { return Status() != TaskStatus::Running; }
    bool IsCompleted() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The result; only meaningful when the task completed (a default value otherwise).
    T Result() const {
        std::lock_guard lock(state->mutex);
        return state->result ? *state->result : T{};
    }
    std::string Error() const {
        std::lock_guard lock(state->mutex);
        return state->error;
    }

    // fn(task) runs on the service worker once the task ends (queued at once when it has ended).
    void ContinueWith(std::function<void(const Task&)> fn) const {
        {
            std::lock_guard lock(state->mutex);
            if (state->status == TaskStatus::Running) {
                state->continuations.push_back(std::move(fn));
                return;
            }
        }
        Task self = *this;
        ServiceWorker::Post([self, fn = std::move(fn)] { fn(self); });
    }

    // Ending a task; each returns false when it had already ended.
    bool SetResult(T value) { return End(TaskStatus::Completed, std::move(value), {}); }
    bool SetError(std::string message) { return End(TaskStatus::Faulted, std::nullopt, std::move(message)); }
    bool SetCanceled() { return End(TaskStatus::Canceled, std::nullopt, {}); }

    static Task FromResult(T value) {
        Task t;
        t.SetResult(std::move(value));
        return t;
    }

private:
    struct State {
        std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        std::optional<T> result;
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };

    [[nodiscard]] bool End(TaskStatus status, std::optional<T> value, std::string error) {
        std::vector<std::function<void(const Task&)>> run;
        {
            std::lock_guard lock(state->mutex);
            if (state->status != TaskStatus::Running) return false;
            state->status = status;
            state->result = std::move(value);
            state->error = std::move(error);
            run.swap(state->continuations);
        }
        // The continuations hold no copy of the task while waiting, so a task that never ends
        // frees itself; the copy is made here, when they are handed to the worker.
        for (auto& fn : run) {
            Task self = *this;
            ServiceWorker::Post([self, fn = std::move(fn)] { fn(self); });
        }
        return true;
    }

    std::shared_ptr<State> state;
};

// Ends when every task has ended: faulted when one faulted, else canceled when one was canceled,
// else completed. An empty list completes at once.
Task<> WhenAll(const std::vector<Task<>>& tasks);

}  // namespace platform
