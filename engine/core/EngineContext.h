#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

// Everything a running engine knows beyond its objects: time, input, screen, application facts,
// preferences, the wall clock, its random generator and the work posted to its main thread, plus the parts that layers above core keep per engine (the asset
// database, render and quality settings). The static facades (Time, Input, Screen, ...) read and
// write the current context, so app code reads like components while state has one owner: each
// Engine owns a context, so a new engine starts clean and nothing is reset by hand.
//
// Outside any engine (tools, tests of one part) the facades use the process's own context.
class EngineContext {
public:
    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The running engine's context, else the process's. Read from service threads too (the wall
    // clock), hence atomic; it changes only when an engine starts or ends.
    static EngineContext& Current() {
        EngineContext* c = current.load(std::memory_order_acquire);
        return c ? *c : Process();
    }
    static EngineContext& Process();

    // Makes this the current context until it is destroyed (one engine at a time: the process's
    // context serves again afterwards).
    void Activate() { current.store(this, std::memory_order_release); }

    // A part a layer above core keeps per engine, made on first use and destroyed with the context,
    // in reverse order of creation. T needs a default constructor.
    template <class T>
    T& Part() {
        static const size_t id = nextPartId++;
        if (id < parts.size() && parts[id]) return *static_cast<T*>(parts[id]->Get());
        return *static_cast<T*>(MakePart(id, std::make_unique<Holder<T>>())->Get());
    }

    Time::State time;
    Input::State input;
    Screen::State screen;
    Application::State application;
    PlayerPrefs::State prefs;
    Clock::State clock;
    Random::State random;
    MainThreadDispatcher::State dispatcher;

private:
    struct AnyPart {
        virtual ~AnyPart() = default;
        virtual void* Get() = 0;
    };
    template <class T>
    struct Holder final : AnyPart {
        T value;
        void* Get() override { return &value; }
    };
    AnyPart* MakePart(size_t id, std::unique_ptr<AnyPart> part);

    static inline std::atomic<EngineContext*> current{nullptr};
    static inline std::atomic<size_t> nextPartId{0};
    std::vector<std::unique_ptr<AnyPart>> parts;  // by part id
    std::vector<size_t> creationOrder;
};

}  // namespace engine
