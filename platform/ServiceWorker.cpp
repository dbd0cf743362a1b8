/*
 * Runs posted functions one at a time, in the order posted, on a single thread that the first post
 * starts. One mutex guards the queue, the flags and the worker's id. Posting signals wake, the
 * loop takes the front item and runs it unlocked, and idle is signalled once the queue has
 * drained.
 */
#include "platform/ServiceWorker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace platform {

namespace {

class Worker {
public:
    // Work still queued is run before the join returns, because the loop leaves only when the
    // queue is empty.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(work));
            // Checked under the lock, so two first posts cannot start two threads; the new thread
            // blocks on the mutex until workerId is set.
            if (!thread.joinable()) {
                thread = std::thread([this] { Loop(); });
                workerId = thread.get_id();
            }
        }
        wake.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex);
        // While the worker runs an item busy stays true, so waiting for itself would never end.
        if (std::this_thread::get_id() == workerId) return;
        idle.wait(lock, [this] { return queue.empty() && !busy; });
    }

    bool IsWorker() {
        std::lock_guard lock(mutex);
        return std::this_thread::get_id() == workerId;
    }

private:
    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping with nothing left
            auto work = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // Unlocked so that the work may itself post without deadlocking.
            lock.unlock();
            try {
                work();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Service worker: a continuation failed: ") + e.what());
            }
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    std::thread::id workerId;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void ServiceWorker::Post(std::function<void()> work) { TheWorker().Post(std::move(work)); }
void ServiceWorker::WaitIdle() { TheWorker().WaitIdle(); }
bool ServiceWorker::IsWorkerThread() { return TheWorker().IsWorker(); }

}  // namespace platform
