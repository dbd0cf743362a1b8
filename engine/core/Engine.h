#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class SceneObject;
class FrameRenderer;
class PhysicsStepper;

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are cut so fixed steps cannot pile up
    uint32_t seed = 12345;
};

// The engine loop. One engine runs per process at a time; while it lives the static facades (Time,
// Input, Screen, Application, PlayerPrefs, Clock, the scene manager, the routine scheduler) are its
// own, held by its context: a new engine starts clean. Set host settings (data folder, platform,
// screen, clock, input source) after constructing it.
//
// One frame, Step(frameTime), in this order:
//   0. Time advances; messages posted from other threads run (MainThreadDispatcher); a scene load
//      asked for before this point (between frames, or by those messages) is carried out.
//   1. Fixed steps while the accumulated time allows (fixedDeltaTime): FixedUpdate, the physics
//      step, then trigger and collision callbacks.
//   2. Input for this frame is taken (pressed and released flags hold for this frame only).
//   3. Start for every component that has not started, then Update.
//   4. Stepped routines resume: those waiting for the next frame, and those whose wait has run out.
//   5. LateUpdate, then OnPreRender (cameras rebuild matrices after everything has moved).
//   6. Rendering (cameras, image effects), then the immediate-mode GUI pass (OnGUI).
//   7. Routines waiting for the end of the frame; deferred destroys; scene loads asked for.
//
// Lifecycle of a component:
//   - Awake once, when its object is first active in a loaded scene (at creation, or later
//     activation); OnEnable right after, and each time it becomes enabled and active again.
//   - Start once, before its first Update (or first FixedUpdate).
//   - OnDisable when it or its object stops being active, and before destruction.
//   - OnDestroy on destruction, if it was awoken. Destroy is deferred to step 7.
//   - Deactivating an object stops the routines of its behaviours.
class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current; }

    void Step(float frameTime) { Step(frameTime, frameTime); }
    // A frame whose host knows what the last frame cost (Time::FrameCost), at most frameTime.
    void Step(float frameTime, float lastFrameCost);
    void StepFrames(int count, float frameTime);

    EngineContext& Context() { return context; }
    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }
    void SetFrameRenderer(FrameRenderer* r) { renderer = r; }
    FrameRenderer* GetFrameRenderer() const { return renderer; }
    // The physics world of this engine; it lives until the engine's scenes are gone, so colliders and
    // bodies leave it on their way out. Made by the physics library on first use.
    void SetPhysics(std::unique_ptr<PhysicsStepper> p);
    PhysicsStepper* GetPhysics() const { return physics.get(); }

    // Calls the operation registered under that name on every component of the named object.
    // From another thread the message is queued and delivered at the start of the next frame.
    // An unknown object or operation is logged. Returns whether it was delivered now.
    bool SendMessage(const std::string& objectName, const std::string& operation, const std::string& text);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

    // Deferred destruction (Object::Destroy): at the end of the frame, or at the end of Quit.
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);

    // Calls OnApplicationQuit once on every live component (the host does this when it stops); what
    // they destroy goes once every one has been called.
    void Quit();
    bool HasQuit() const { return quit; }

    // True while the engine walks its lists (the hooks of a frame, Quit): nothing may be destroyed
    // at once then, and the engine may not be stepped again from inside.
    bool Busy() const { return walking > 0; }

    size_t ComponentCount() const { return liveCount; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class SceneManager;

    // Marks the engine busy for the life of the guard.
    class Walk {
    public:
        explicit Walk(Engine& e) : engine(e) { ++engine.walking; }
        ~Walk() { --engine.walking; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Engine& engine;
    };

    // Frame step 7 work, also run by the scene manager when it replaces scenes; never while Busy().
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);

    void Register(Component* c);
    void Unregister(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void RunStarts();
    template <class F> void ForEachActive(int hook, F&& f);
    void QueueStart(Component* c);
    void FlushDestroys();
    void ReportStillAlive() const;
    void CompactComponents();

    static inline Engine* current = nullptr;
    EngineContext context;  // first: every other member may use the facades until it is gone
    EngineSettings settings;
    RoutineScheduler routines;
    SceneManager scenes;
    FrameRenderer* renderer = nullptr;
    std::unique_ptr<PhysicsStepper> physics;
    std::thread::id mainThread;
    std::vector<Component*> components;  // awoken and not destroyed, in awake order; holes until compacted
    std::vector<Component*> hookLists[HookCount];  // the same, only those that override each hook
    std::vector<Ref<Component>> startQueue;         // enabled and not yet started
    size_t liveCount = 0;
    bool hasHoles = false;
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    double fixedAccumulator = 0;
    int walking = 0;
    bool quit = false;
};

}  // namespace engine
