#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

enum class RoutineWait : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Condition, Routine };

// Identity of a started routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
};

struct RoutinePromise;

// Return type of a stepped routine (a C++20 coroutine):
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
// Start it with Behaviour::StartRoutine(Blink()); it runs at once up to its first wait.
class Routine {
public:
    using promise_type = RoutinePromise;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;
    std::coroutine_handle<RoutinePromise> handle;
};

struct RoutinePromise {
    Behaviour* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    bool suspended = true;        // false only while the routine's own code runs
    bool waitWhile = false;       // the condition wait ends when the condition turns false
    long readyFrame = 0;          // never resumed before this frame
    double resumeAt = 0;
    bool (*condition)(void*) = nullptr;
    void* conditionContext = nullptr;
    uint32_t slot = 0;
    RoutineHandle waitingOn;      // the child routine this one waits for
    std::coroutine_handle<RoutinePromise> parent;  // a routine waiting for this one

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    struct InitialAwaiter {
        RoutinePromise* p;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept { p->suspended = false; }
    };
    InitialAwaiter initial_suspend() noexcept { return {this}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from a small pool so that routines started again and again do not reach the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

namespace detail {
// Common part of every wait: mark the routine suspended with a wait kind.
void SuspendFor(RoutinePromise& p, RoutineWait kind);
}

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const { detail::SuspendFor(h.promise(), RoutineWait::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which this much scaled time has passed since the wait began.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Same in unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const { detail::SuspendFor(h.promise(), RoutineWait::EndOfFrame); }
    void await_resume() const noexcept {}
};

// A wait on a condition, checked every frame from the next one on; `Invert` waits while it holds.
template <class F, bool Invert>
struct ConditionWait {
    F condition;
    static bool Call(void* c) { return (*static_cast<F*>(c))(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        detail::SuspendFor(h.promise(), RoutineWait::Condition);
        h.promise().condition = &Call;
        h.promise().conditionContext = &condition;
        h.promise().waitWhile = Invert;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) at which the condition holds.
template <class F>
struct WaitUntil : ConditionWait<F, false> {
    explicit WaitUntil(F f) : ConditionWait<F, false>{std::move(f)} {}
};

// Resumes on the first frame (from the next one on) at which the condition no longer holds.
template <class F>
struct WaitWhile : ConditionWait<F, true> {
    explicit WaitWhile(F f) : ConditionWait<F, true>{std::move(f)} {}
};

// co_await StartRoutine(Child()): resumes when the child ends (or is stopped).
struct RoutineAwaiter {
    RoutineHandle child;
    bool await_ready() const { return !child.IsRunning(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle h) { return RoutineAwaiter{h}; }

}  // namespace engine
