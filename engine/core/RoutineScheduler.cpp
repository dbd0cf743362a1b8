/*
 * Steps coroutines over the frames of the engine. Start puts a frame into a slot and runs it to
 * its first wait; the wait notes its kind and ready frame in the promise, and ResumeFrame or
 * ResumeEndOfFrame later resumes it when IsReady or the frame number allows. Finish is where a
 * started frame is destroyed and its slot freed. Compact then drops the empty slots from the
 * active list, which the walks go through by index because routines may start others as they run.
 * Frame memory comes from free lists shared by all schedulers, with no lock.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// ---- frame pool ----------------------------------------------------------------------------

namespace {
constexpr std::size_t kPoolGranule = 64;
constexpr std::size_t kPoolClasses = 32;  // frames up to 2 KiB are pooled
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* pool[kPoolClasses] = {};
}  // namespace

// Rounds the size up to a class of 64-byte steps: 100 bytes gives (100 + 63) / 64 = 2, a block of
// 128 bytes. Classes 1 to 31 use the lists, so the largest pooled block is 1984 bytes; above that
// the heap gets the exact size.
void* RoutinePromise::operator new(std::size_t size) {
    std::size_t cls = (size + kPoolGranule - 1) / kPoolGranule;
    if (cls < kPoolClasses && pool[cls]) {
        FreeBlock* b = pool[cls];
        pool[cls] = b->next;
        return b;
    }
    // A new pooled block gets the full size of its class, not the size asked for, because any
    // later frame of that class may reuse it.
    return ::operator new(cls < kPoolClasses ? cls * kPoolGranule : size);
}

// Must compute the class just as operator new does, or a block would land in a list of larger
// ones. Pooled blocks stay in their list for reuse and do not go back to the heap.
void RoutinePromise::operator delete(void* p, std::size_t size) {
    std::size_t cls = (size + kPoolGranule - 1) / kPoolGranule;
    if (cls < kPoolClasses) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = pool[cls];
        pool[cls] = b;
        return;
    }
    ::operator delete(p);
}

// ---- waits ---------------------------------------------------------------------------------

void detail::SuspendFor(RoutinePromise& p, RoutineWait kind) {
    // In frame 10 a wait gets ready frame 11, so that no walk resumes it twice in one frame. Only
    // an end-of-frame wait begun before the end phase gets 10, as that phase is still to come.
    p.suspended = true;
    p.wait = kind;
    RoutineScheduler* s = RoutineScheduler::Current();
    bool endPhase = s && s->InEndOfFrame();
    // An end-of-frame wait begun during the end of a frame belongs to the next frame's end.
    p.readyFrame = Time::FrameCount() + ((kind == RoutineWait::EndOfFrame && !endPhase) ? 0 : 1);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    detail::SuspendFor(h.promise(), RoutineWait::Seconds);
    h.promise().resumeAt = Time::TimeSinceStart() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    detail::SuspendFor(h.promise(), RoutineWait::SecondsRealtime);
    h.promise().resumeAt = Time::UnscaledTime() + seconds;
}

void RoutineAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    detail::SuspendFor(h.promise(), RoutineWait::Routine);
    // The link is kept on both sides: the parent knows its child and the child its parent.
    // Whichever goes first uses its side to clear the other.
    h.promise().waitingOn = child;
    RoutineScheduler::Current()->LinkParent(child, h);
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    RoutinePromise& p = h.promise();
    p.suspended = true;
    p.wait = RoutineWait::None;
    // Taking the parent out of the promise here means that the later Finish of this routine finds
    // none and does not schedule it a second time.
    if (auto parent = std::exchange(p.parent, {})) {
        parent.promise().waitingOn = {};
        parent.promise().suspended = false;
        return parent;  // the waiting routine goes on at once, in the same frame step
    }
    // With no parent, control returns to whoever called resume. The ended frame stays until Finish
    // destroys it.
    return std::noop_coroutine();
}

// Rethrows to learn the type, then logs and swallows it. The routine goes on to its final suspend,
// so a waiting parent continues as after a normal end.
void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();  // never started
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(*this);
}

// ---- scheduler -----------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() {
    slots.resize(1);  // slot 0 is null
    slots.reserve(256);
    active.reserve(256);
    current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (current == this) current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // Takes the frame over from the Routine, whose destructor would otherwise destroy it when
    // Start returns.
    auto h = std::exchange(routine.handle, {});
    if (!h) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(Slot{});
        // Every slot may be free at once: room for that now, so a routine's end never allocates.
        if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
    }
    Slot& s = slots[index];
    s.handle = h;
    s.stopRequested = false;
    h.promise().owner = owner;
    h.promise().slot = index;
    active.push_back(index);
    // Built before Resume, since a routine that ends in its first step is finished there and its
    // slot's generation goes up. The handle returned then reads as not running.
    RoutineHandle handle{index, s.generation};
    Resume(index);
    return handle;
}

// The generation tells apart routines that used the same slot: a handle {5, 1} goes stale once
// Finish raises slot 5 to generation 2, even if a new routine sits there.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.slot == 0 || h.slot >= slots.size()) return false;
    const Slot& s = slots[h.slot];
    return s.generation == h.generation && s.handle && !s.handle.done() && !s.stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (uint32_t i : active)
        if (slots[i].handle && !slots[i].handle.done() && !slots[i].stopRequested) ++n;
    return n;
}

void RoutineScheduler::LinkParent(RoutineHandle child, std::coroutine_handle<RoutinePromise> parent) {
    if (IsRunning(child)) slots[child.slot].handle.promise().parent = parent;
}

// A suspended routine is destroyed at once. One whose code is running only gets the mark, and
// Resume finishes it when control comes back. Stale handles are ignored.
void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Slot& s = slots[h.slot];
    s.stopRequested = true;
    if (s.handle.promise().suspended) Finish(h.slot);
    needsCompact = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t k = 0; k < active.size(); ++k) {
        uint32_t i = active[k];
        Slot& s = slots[i];
        if (s.handle && s.handle.promise().owner == owner && !s.stopRequested) Stop({i, s.generation});
    }
}

void RoutineScheduler::StopEverything() {
    for (size_t k = 0; k < active.size(); ++k) {
        uint32_t i = active[k];
        if (slots[i].handle) {
            slots[i].stopRequested = true;
            if (slots[i].handle.promise().suspended) Finish(i);
        }
    }
    Compact();
}

bool RoutineScheduler::IsReady(const RoutinePromise& p) const {
    // Tested before the kind of wait, so a condition is not called in the frame in which the wait
    // began.
    if (p.readyFrame > Time::FrameCount()) return false;
    switch (p.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: return true;
        // A small tolerance so that a wait of 1.3 s resumes on the frame whose time reads 1.3.
        case RoutineWait::Seconds: return Time::TimeSinceStart() + 1e-6 >= p.resumeAt;
        case RoutineWait::SecondsRealtime: return Time::UnscaledTime() + 1e-6 >= p.resumeAt;
        // With waitWhile false the routine resumes once the condition is true; with waitWhile
        // true, once it is false.
        case RoutineWait::Condition: return p.condition(p.conditionContext) != p.waitWhile;
        case RoutineWait::EndOfFrame:
        // Not resumed by polling: the child's final suspend continues the parent directly, or
        // Finish turns its wait into None.
        case RoutineWait::Routine: return false;
    }
    return false;
}

void RoutineScheduler::Resume(uint32_t index) {
    Slot& s = slots[index];
    s.handle.resume();
    // The slot vector may have grown while the routine ran.
    Slot& after = slots[index];
    // Looks the slot up again by index and covers both an ended routine and one that was stopped
    // during its own step.
    if (after.handle && (after.handle.done() || (after.stopRequested && after.handle.promise().suspended))) {
        Finish(index);
        needsCompact = true;
    }
}

void RoutineScheduler::Finish(uint32_t index) {
    Slot& s = slots[index];
    auto h = std::exchange(s.handle, {});
    if (!h) return;
    RoutinePromise& p = h.promise();
    // A routine waiting for this one goes on from the next frame step.
    if (p.parent) {
        // Reached when the child was stopped before its end. The parent stays suspended, but with
        // a wait of None that IsReady accepts from the next frame on.
        RoutinePromise& pp = p.parent.promise();
        pp.waitingOn = {};
        pp.wait = RoutineWait::None;
        pp.readyFrame = Time::FrameCount() + 1;
    }
    // A child that this one waits for must not resume a destroyed frame.
    if (IsRunning(p.waitingOn)) slots[p.waitingOn.slot].handle.promise().parent = {};
    // Destroying the frame runs the destructors of its locals, which may call back in. The slot's
    // handle is already empty, so a Stop of this routine does nothing.
    h.destroy();
    ++s.generation;
    s.stopRequested = false;
    freeSlots.push_back(index);
    needsCompact = true;
}

void RoutineScheduler::Compact() {
    // A parent resumed by its child's end may have finished inside the child's step.
    for (size_t k = 0; k < active.size(); ++k) {
        Slot& s = slots[active[k]];
        if (s.handle && (s.handle.done() || (s.stopRequested && s.handle.promise().suspended))) Finish(active[k]);
    }
    // Tested after the loop because Finish sets the flag.
    if (!needsCompact) return;
    active.erase(std::remove_if(active.begin(), active.end(), [&](uint32_t i) { return !slots[i].handle; }), active.end());
    needsCompact = false;
}

void RoutineScheduler::ResumeFrame() {
    for (size_t k = 0; k < active.size(); ++k) {
        uint32_t i = active[k];
        Slot& s = slots[i];
        if (!s.handle) continue;
        if (s.handle.done() || (s.stopRequested && s.handle.promise().suspended)) {
            Finish(i);
            continue;
        }
        RoutinePromise& p = s.handle.promise();
        // A routine that is not suspended is running further up the call stack and must not be
        // resumed again.
        if (s.stopRequested || !p.suspended || p.wait == RoutineWait::EndOfFrame) continue;
        if (IsReady(p)) Resume(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // While this is set, a new end-of-frame wait gets the next frame's number. Without it, a
    // routine started in this walk could be resumed again before the walk ends.
    inEndOfFrame = true;
    for (size_t k = 0; k < active.size(); ++k) {
        uint32_t i = active[k];
        Slot& s = slots[i];
        if (!s.handle || s.stopRequested) continue;
        RoutinePromise& p = s.handle.promise();
        if (p.suspended && p.wait == RoutineWait::EndOfFrame && p.readyFrame <= Time::FrameCount()) Resume(i);
    }
    inEndOfFrame = false;
    Compact();
}

}  // namespace engine
