#pragma once
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs the stepped routines of the engine. Routines belong to a Behaviour: they end when it is
// destroyed, when its object is deactivated, or on StopAllRoutines. A routine is never destroyed
// while its own code runs: a stop from inside is carried out when it next waits.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current() { return current; }

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Frame step 4: routines waiting for the next frame, for seconds or for a condition.
    void ResumeFrame();
    // Frame step 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    bool InEndOfFrame() const { return inEndOfFrame; }

    void StopEverything();
    // Makes parent resume when child ends.
    void LinkParent(RoutineHandle child, std::coroutine_handle<RoutinePromise> parent);

private:
    struct Slot {
        std::coroutine_handle<RoutinePromise> handle;
        uint32_t generation = 1;
        bool stopRequested = false;
    };
    bool IsReady(const RoutinePromise& p) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void Compact();

    static inline RoutineScheduler* current = nullptr;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // slots in start order
    bool inEndOfFrame = false;
    bool needsCompact = false;
};

}  // namespace engine
