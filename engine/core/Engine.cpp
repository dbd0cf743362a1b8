/*
 * Runs the frame loop and takes components from activation to destruction. Activation puts a
 * component into one master list and one list per hook it has, and queues its Start; Step then
 * walks the hook lists in a fixed order. While a walk is on, a busy counter holds back immediate
 * destruction, so requests collect in two queues that are flushed once the walk has ended. Removal
 * leaves null slots instead of shifting entries, and compaction closes them at the end of the
 * frame. Messages from other threads are posted and come back on the thread that built the engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameRenderer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/PhysicsStepper.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Indexes of the per-hook lists, in ComponentHook bit order.
constexpr int kFixedUpdate = 0, kUpdate = 1, kLateUpdate = 2, kPreRender = 3, kGUI = 4;
}  // namespace

Engine::Engine(const EngineSettings& s) : settings(s), scenes(this), mainThread(std::this_thread::get_id()) {
    // The facades answer for one context: a second engine would take them from the first, which
    // would then read the second's time, input and assets.
    PELLAR_ASSERT(current == nullptr, "a second Engine is constructed while one lives; destroy the first before "
                                      "making another (one engine at a time)");
    // Activation comes before the seeding below, because the facades write to whichever context is
    // current.
    context.Activate();
    current = this;
    context.time.fixedDeltaTime = s.fixedDeltaTime;
    Random::InitState(s.seed);
    components.reserve(1024);
    destroyObjects.reserve(64);
    destroyComponents.reserve(64);
}

// Scenes go first, while routines and physics still exist for the objects being torn down. The
// context outlives this body: it is the first member declared, so it is destroyed last.
Engine::~Engine() {
    PELLAR_ASSERT(!Busy(), "an engine is destroyed from inside its own step or Quit");
    scenes.UnloadEverything();
    routines.StopEverything();
    ReportStillAlive();
    physics.reset();
    if (current == this) current = nullptr;
}

void Engine::ReportStillAlive() const {
    // Every scene is gone: a component still registered sits on an object held outside any scene,
    // which nothing will ever destroy through this engine.
    if (liveCount == 0) return;
    std::string names;
    int listed = 0;
    for (const Component* c : components) {
        // Null slots are holes left by Unregister. At most three names are collected; with five
        // alive the message counts 5, names three and ends the list with an ellipsis.
        if (!c || listed == 3) continue;
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*c);
        names += (listed++ ? ", " : "") + (type ? type->name : std::string("a component")) + " on \"" + c->Name() + "\"";
    }
    Log::Warning("Engine: " + std::to_string(liveCount) + " component" + (liveCount == 1 ? " is" : "s are") +
                 " still alive after every scene was unloaded (" + names + (liveCount > 3 ? ", ..." : "") +
                 "); their objects are held outside the scenes");
}

void Engine::SetPhysics(std::unique_ptr<PhysicsStepper> p) { physics = std::move(p); }

// Appending keeps awake order. The stored positions let Unregister clear the slots without
// searching. Bit h of hooks selects list h, so hooks equal to 6 (bits 1 and 2) joins the Update
// and LateUpdate lists.
void Engine::Register(Component* c) {
    c->engineIndex = static_cast<int>(components.size());
    components.push_back(c);
    for (int h = 0; h < HookCount; ++h) {
        if (!(c->hooks & (1 << h))) continue;
        c->hookIndex[h] = static_cast<int>(hookLists[h].size());
        hookLists[h].push_back(c);
    }
    ++liveCount;
}

// Slots are set to null, not erased, so a loop that is walking these lists by index neither skips
// nor repeats a neighbour. An index of -1 means not listed, which makes a second call harmless.
void Engine::Unregister(Component* c) {
    if (c->engineIndex < 0) return;
    components[static_cast<size_t>(c->engineIndex)] = nullptr;
    c->engineIndex = -1;
    for (int h = 0; h < HookCount; ++h) {
        if (c->hookIndex[h] < 0) continue;
        hookLists[h][static_cast<size_t>(c->hookIndex[h])] = nullptr;
        c->hookIndex[h] = -1;
    }
    --liveCount;
    hasHoles = true;
}

// Slides live entries down in order and rewrites their stored indexes: A, null, B becomes A, B
// with B's index going from 2 to 1. It must not run during a walk, since entries would move under
// the loop's index.
void Engine::CompactComponents() {
    if (!hasHoles) return;
    size_t out = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]) continue;
        components[out] = components[i];
        components[out]->engineIndex = static_cast<int>(out);
        ++out;
    }
    components.resize(out);
    for (int h = 0; h < HookCount; ++h) {
        auto& list = hookLists[h];
        size_t o = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[o] = list[i];
            list[o]->hookIndex[h] = static_cast<int>(o);
            ++o;
        }
        list.resize(o);
    }
    hasHoles = false;
}

void Engine::QueueStart(Component* c) {
    // startQueued keeps a component that is disabled and enabled again before its Start from
    // entering the queue twice.
    if (c->started || c->startQueued) return;
    c->startQueued = true;
    startQueue.emplace_back(c);
}

void Engine::ActivateComponent(Component* c) {
    if (!c->awoken) {
        // Set before Awake runs, so activation that re-enters from inside Awake does not awaken it
        // a second time.
        c->awoken = true;
        Register(c);
        c->Awake();
        // Awake may have deactivated its own object or asked for destruction; OnEnable and Start
        // are then withheld.
        if (!c->owner->ActiveInHierarchy() || c->destroyPending) return;
    }
    if (c->IsEnabledSelf() && !c->enabledCalled && !c->destroyPending) {
        c->enabledCalled = true;
        QueueStart(c);
        c->OnEnable();
    }
}

// OnDisable runs only to match an earlier OnEnable, but routines are stopped either way.
void Engine::DeactivateComponent(Component* c) {
    if (c->enabledCalled) {
        c->enabledCalled = false;
        c->OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
}

template <class F>
void Engine::ForEachActive(int hook, F&& f) {
    // Components added during the pass are visited too; they only run hooks once started.
    auto& list = hookLists[hook];
    // The size is read again on every turn and the list is indexed, because a hook can append
    // components and make the vector reallocate.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->enabledCalled && c->started) f(c);
    }
}

void Engine::RunStarts() {
    // Start may enable more components: they join the queue and start in this same pass.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].Get();
        if (!c) continue;
        // Cleared even when Start is not run below, so a component disabled while it waited can
        // queue again when it is next enabled.
        c->startQueued = false;
        if (c->enabledCalled && !c->started && !c->destroyPending) {
            c->started = true;
            c->Start();
        }
    }
    startQueue.clear();
}

void Engine::Step(float frameTime, float lastFrameCost) {
    if (!PELLAR_ASSERT(!Busy(), "Engine::Step called from inside a step or Quit; the call is ignored")) return;
    if (frameTime < 0) frameTime = 0;
    Time::State& time = context.time;
    // Only the scaled time is cut. With a limit of 1/3 and a time scale of 1, a 0.5 s frame gives
    // dt of about 0.333, while unscaled time still advances by 0.5.
    float dt = std::min(frameTime, settings.maximumDeltaTime) * time.timeScale;
    time.unscaledDeltaTime = frameTime;
    time.frameCost = lastFrameCost > 0.0f ? std::min(lastFrameCost, frameTime) : 0.0f;
    time.deltaTime = dt;
    time.time += dt;
    time.unscaledTime += frameTime;
    time.realtime += frameTime;
    ++time.frameCount;

    // Runs before the walk begins, so posted work may destroy objects at once.
    MainThreadDispatcher::RunPending();
    // A scene asked for between frames is in place before anything of this frame runs.
    scenes.ProcessStartOfFrame();

    // 1. fixed steps
    std::optional<Walk> walk(std::in_place, *this);  // until the end-of-frame routines have run
    RunStarts();
    fixedAccumulator += dt;
    // Read once per frame: a step length changed inside FixedUpdate applies from the next frame.
    const double fixed = time.fixedDeltaTime;
    // The small tolerance accepts a sum that rounding left just short of a full step. A dt of
    // 0.333 with steps of 0.02 runs 16 steps and carries about 0.013 over. A step length of zero
    // or less runs none, where it would otherwise loop forever.
    while (fixed > 0 && fixedAccumulator + 1e-9 >= fixed) {
        fixedAccumulator -= fixed;
        time.fixedTime += fixed;
        time.inFixedStep = true;
        ForEachActive(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        if (physics) {
            physics->Simulate(static_cast<float>(fixed));
            physics->DeliverEvents();
        }
        time.inFixedStep = false;
    }

    // 2. input
    Input::NextFrame(frameTime);

    // 3. Start, Update
    RunStarts();
    // A component first enabled during this pass is in the list but not started, so its Update
    // waits for the next frame.
    ForEachActive(kUpdate, [](Component* c) { c->Update(); });

    // 4. routines
    routines.ResumeFrame();

    // 5. LateUpdate, then the cameras' pass
    ForEachActive(kLateUpdate, [](Component* c) { c->LateUpdate(); });
    ForEachActive(kPreRender, [](Component* c) { c->OnPreRender(); });

    // 6. rendering, GUI
    if (renderer) renderer->RenderFrame();
    ForEachActive(kGUI, [](Component* c) { c->OnGUI(); });
    if (renderer) renderer->RenderGui();

    // 7. end of frame
    routines.ResumeEndOfFrame();
    // Must come before the flush. While busy, DestroyNow hands its object back to QueueDestroy,
    // which ignores one already pending, and the cleared queue would then lose it.
    walk.reset();
    FlushDestroys();
    scenes.ProcessEndOfFrame();
    CompactComponents();

    if (Application::IsQuitRequested() && !quit) Quit();
}

void Engine::StepFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) Step(frameTime);
}

bool Engine::SendMessage(const std::string& objectName, const std::string& operation, const std::string& text) {
    if (!IsMainThread()) {
        // The strings are captured by value because the caller's may be gone when the message
        // runs. The false returned here means not delivered yet.
        MainThreadDispatcher::Post([this, objectName, operation, text] { SendMessage(objectName, operation, text); });
        return false;
    }
    SceneObject* o = scenes.FindObject(objectName);
    if (!o) {
        Log::Warning("SendMessage " + operation + ": no object named \"" + objectName + "\"; the message is dropped");
        return false;
    }
    bool delivered = false;
    const auto& list = o->Components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        const ComponentType* type = ComponentRegistry::Instance().TypeOf(*c);
        if (!type) continue;
        auto it = type->operations.find(operation);
        if (it == type->operations.end()) continue;
        // Set before the call, so an operation that throws still counts as delivered.
        delivered = true;
        try {
            it->second(*c, text);
        } catch (const std::exception& e) {
            // A failure inside the operation ends that operation only.
            Log::Error("SendMessage " + operation + " to \"" + objectName + "\" failed: " + e.what(), o);
        }
    }
    if (!delivered)
        Log::Warning("SendMessage: \"" + objectName + "\" has no operation \"" + operation + "\"; the message is dropped", o);
    return delivered;
}

// The pending mark makes repeated requests for one object queue it once.
void Engine::QueueDestroy(SceneObject* object) {
    if (!object || object->destroyPending) return;
    object->MarkDestroyPending();
    destroyObjects.emplace_back(object);
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyPending) return;
    c->destroyPending = true;
    destroyComponents.emplace_back(c);
}

void Engine::FlushDestroys() {
    // Destroying may queue more destroys (OnDestroy of one destroys another): loop until settled.
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        // Indexed because OnDestroy can append to this queue. An entry already destroyed, for
        // instance along with its object, yields null and is skipped.
        for (size_t i = 0; i < destroyComponents.size(); ++i)
            if (Component* c = destroyComponents[i].Get()) DestroyComponentNow(c);
        destroyComponents.clear();
        for (size_t i = 0; i < destroyObjects.size(); ++i)
            if (SceneObject* o = destroyObjects[i].Get()) DestroyNow(o);
        destroyObjects.clear();
    }
}

namespace {
// Collects depth first, an object's own components ahead of its children's.
void CollectDisable(Engine&, SceneObject* o, std::vector<Component*>& out) {
    for (auto& c : o->Components()) out.push_back(c.get());
    for (auto& child : o->Children()) CollectDisable(*Engine::Current(), child.get(), out);
}
}  // namespace

void Engine::DestroyNow(SceneObject* object) {
    if (!PELLAR_ASSERT(!Busy(), "an object is destroyed at once while the engine walks its lists; it goes at the end of the frame")) {
        QueueDestroy(object);
        return;
    }
    std::vector<Component*> all;
    CollectDisable(*this, object, all);
    // The whole subtree is disabled before the first OnDestroy, so no component in it is still
    // enabled when another is being destroyed.
    for (Component* c : all) DeactivateComponent(c);
    for (Component* c : all) {
        if (c->awoken && !c->destroyed) {
            c->destroyed = true;
            c->OnDestroy();
        }
        Unregister(c);
    }
    // Ownership is taken from the holder and the object freed last, once the engine's lists no
    // longer point at its components.
    std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
    owned.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    if (!PELLAR_ASSERT(!Busy(), "a component is destroyed at once while the engine walks its lists; it goes at the end of the frame")) {
        QueueDestroy(c);
        return;
    }
    SceneObject* o = c->owner;
    DeactivateComponent(c);
    if (c->awoken && !c->destroyed) {
        c->destroyed = true;
        c->OnDestroy();
    }
    Unregister(c);
    auto& list = o->components;
    // Erasing the owning entry ends the component's life, so c must not be used afterwards.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) { list.erase(it); break; }
}

void Engine::Quit() {
    if (quit) return;
    // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once.
    quit = true;
    {
        // The inner scope ends the walk before FlushDestroys, which needs the engine not to be
        // busy.
        Walk walk(*this);
        for (size_t i = 0; i < components.size(); ++i)
            if (Component* c = components[i]) c->OnApplicationQuit();
    }
    FlushDestroys();
}

}  // namespace engine
