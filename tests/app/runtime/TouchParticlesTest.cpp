// Touch particle effects: the pool's numbering and reuse, the emitter's cooldown and distance rules,
// pooled effects going back when they die, and the colour wave's ring.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/runtime/EmitOnTouch.h"
#include "app/runtime/ParticleController.h"
#include "app/runtime/PooledParticleSystem.h"
#include "app/runtime/SimplePool.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "tests/app/runtime/RuntimeFixture.h"

using namespace engine;
using app::SimplePool;

namespace {

// A template effect: a burst of particles that lives `life` seconds, optionally going back to its pool.
std::shared_ptr<SceneObject> Effect(const char* name, bool pooled, float life = 0.3f) {
    // The caller's shared_ptr owns the template, and its address is the key by which
    // SimplePool::Find looks up the pool.
    auto t = std::make_shared<SceneObject>(name);
    auto* ps = t->AddComponent<ParticleSystem>();
    // One burst, no looping and no steady rate: the effect is over once those four particles die,
    // after about `life` seconds. Tests that count emissions pass 100 s so that no effect ends
    // while they count.
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = life;
    ps->emission.rateOverTime = 0.0f;
    Burst b;
    b.count = 4.0f;
    ps->emission.bursts = {b};
    t->AddComponent<ParticleSystemRenderer>();
    if (pooled) t->AddComponent<app::PooledParticleSystem>();
    return t;
}

class TouchParticles : public runtimetest::RuntimeFixture {
protected:
    TouchParticles() {
        Screen::SetSize(1080, 1920);
        SceneObject* o = Make("Camera");
        o->tag = "MainCamera";
        o->GetTransform().SetPosition({0, 0, -10});
        o->AddComponent<Camera>();
    }
    // The effect is assigned before any frame is stepped, so callers must Step once before
    // touching, to let the emitter start with its list filled.
    app::EmitOnTouch* Emitter(std::shared_ptr<SceneObject> effect) {
        auto* e = Make("Emitter")->AddComponent<app::EmitOnTouch>();
        e->particles = {std::move(effect)};
        return e;
    }
    // Spawned instances of the template that are active now.
    static int Active(const std::shared_ptr<SceneObject>& t) {
        const SimplePool::Pool* pool = SimplePool::Find(t.get());
        // Ids start at 1, so NextId() - 1 is the number of instances made; taking off those
        // waiting in the pool leaves the ones in use. With 30 made and 29 waiting, that is 31 - 1
        // - 29 = 1. Before the first preload or spawn there is no pool, which counts as 0.
        return pool ? pool->NextId() - 1 - pool->InactiveCount() : 0;
    }
};

TEST_F(TouchParticles, SpawnWithoutPreloadMakesAPoolAndNumbersFromOne) {
    auto t = Effect("Puff", false);
    EXPECT_EQ(SimplePool::Find(t.get()), nullptr);
    SceneObject* first = SimplePool::Spawn(t, {1, 2, 3}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(SimplePool::Find(t.get()), nullptr);
    EXPECT_EQ(first->name, "Puff (1)");
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 3));
    SimplePool::Despawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(SimplePool::Spawn(t, {0, 0, 0}, Quaternion(1, 0, 0, 0)), first);  // reused, not made
}

TEST_F(TouchParticles, PreloadedPoolMakesTheThirtyFirstOnlyWhenEmpty) {
    auto t = Effect("Spark", false);
    SimplePool::Preload(t, 30);
    EXPECT_EQ(SimplePool::Find(t.get())->InactiveCount(), 30);
    SceneObject* last = nullptr;
    // The first 30 spawns use up ids 1 to 30 from the preload; the last finds the pool empty and
    // has to make number 31.
    for (int i = 0; i < 31; ++i) last = SimplePool::Spawn(t, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(last->name, "Spark (31)");
    EXPECT_EQ(SimplePool::Find(t.get())->InactiveCount(), 0);
}

TEST_F(TouchParticles, DespawningAnObjectNoPoolMadeDestroysIt) {
    SceneObject* loose = Make("Loose");
    SimplePool::Despawn(loose);
    EXPECT_EQ(log.Count("Object 'Loose' wasn't spawned from a pool. Destroying it instead."), 1);
    // Destruction is deferred to the frame step, so the object can still be referenced here. The
    // Ref turns false once it is gone, whereas the raw pointer must not be used after the Step.
    const Ref<SceneObject> ref(loose);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(TouchParticles, DestroyedInstancesAreSkippedBySpawn) {
    auto t = Effect("Dust", false);
    // Makes ids 1 and 2, with 2 on top of the stack. The test spawns 2, puts it back and destroys
    // it, so the next spawn must drop the dead entry and hand out 1. NextId staying at 3 shows
    // that no replacement was made.
    SimplePool::Preload(t, 2);
    SceneObject* a = SimplePool::Spawn(t, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    SimplePool::Despawn(a);
    Object::Destroy(a);  // gone with its scene, say
    Step();
    SceneObject* b = SimplePool::Spawn(t, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "Dust (1)");  // the one below the dead one on the stack
    EXPECT_EQ(SimplePool::Find(t.get())->NextId(), 3);
}

TEST_F(TouchParticles, HeldFingerEmitsOnTouchDownThenEveryCooldown) {
    auto t = Effect("Spark", false, 100.0f);
    Emitter(t);
    Step();
    input.PointerDown({540, 960});
    std::vector<long> frames;
    int seen = 0;
    // The 0.3 s cooldown is 18 frames of 1/60 s, or 19 when float rounding leaves a sliver over.
    // Either way four emissions fit into 60 frames: the fourth comes at the 55th or 58th step and
    // a fifth would need at least 73.
    for (int i = 0; i < 60; ++i) {
        Step();
        if (Active(t) != seen) {
            seen = Active(t);
            frames.push_back(Time::FrameCount());
        }
    }
    ASSERT_EQ(frames.size(), 4u);  // at 0, 0.3, 0.6 and 0.9 s
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const long gap = frames[i] - frames[i - 1];
        EXPECT_TRUE(gap == 18 || gap == 19) << gap;
    }
}

TEST_F(TouchParticles, FastDragEmitsEveryFrameItIsFarEnough) {
    struct Case {
        float pixelsPerFrame;
        int expected;  // emissions over 10 frames of dragging
    };
    // At 10 units in front, a pixel is 0.006 units: 100 px a frame is 0.6 units, 20 px is 0.12 (far
    // enough again on the sixth frame), 5 px never within the cooldown.
    const Case cases[] = {{100.0f, 10}, {20.0f, 2}, {5.0f, 1}};
    for (const Case& c : cases) {
        auto t = Effect("Trail", false, 100.0f);
        app::EmitOnTouch* e = Emitter(t);
        e->MinDistanceBetweenTouches = 0.5f;
        Step();
        input.PointerDown({100, 960});
        // The move follows the step, so the first step sees the touch down at 100 px and the tenth
        // sees nine moves. At 20 px a frame four moves make 0.48 units, short of 0.5, and five
        // make 0.6, hence the second emission in the sixth step; the next would fall in the
        // eleventh. Ten frames are also too few for the 18-frame cooldown to run out.
        for (int i = 1; i <= 10; ++i) {
            Step();
            input.PointerMove({100 + c.pixelsPerFrame * static_cast<float>(i), 960});
        }
        EXPECT_EQ(Active(t), c.expected) << c.pixelsPerFrame;
        input.PointerUp();
        Step(2);  // the release frame still counts the ending touch
        // Without this the old emitter would respond to the next case's touches as well.
        Object::Destroy(e->GetSceneObject());
    }
}

TEST_F(TouchParticles, SecondFingerEmitsOnlyWithMultiTouch) {
    for (bool multi : {true, false}) {
        auto t = Effect("Spark", false, 100.0f);
        app::EmitOnTouch* e = Emitter(t);
        e->MultiTouchEnabled = multi;
        Step();
        // Both fingers land in the same frame, so the count differs by the multi-touch setting
        // alone and no cooldown has had time to matter.
        input.SetTouches({{200, 500}, {800, 1500}});
        Step();
        EXPECT_EQ(Active(t), multi ? 2 : 1);
        EXPECT_EQ(e->Touches()[1].isActive, multi);
        input.SetTouches({});
        Step();
        Object::Destroy(e->GetSceneObject());
    }
}

TEST_F(TouchParticles, PooledEffectsGoBackWhenTheirParticlesDie) {
    auto t = Effect("Spark", true, 0.3f);
    Emitter(t);
    Step();
    input.PointerDown({540, 960});
    Step();
    // The finger has to be up before the long wait: held for another 40 frames, about 0.67 s, it
    // would emit again after each cooldown and the pool would not fill up.
    input.PointerUp();
    Step();
    ASSERT_EQ(Active(t), 1);
    const SimplePool::Pool* pool = SimplePool::Find(t.get());
    EXPECT_EQ(pool->InactiveCount(), 29);
    Step(40);  // the burst has died out
    EXPECT_EQ(Active(t), 0);
    EXPECT_EQ(pool->InactiveCount(), 30);
    EXPECT_EQ(pool->NextId(), 31);  // nothing new was made
}

TEST_F(TouchParticles, EmptyEmitterCountsCooldownsAndSpawnsNothing) {
    auto* e = Make("Emitter")->AddComponent<app::EmitOnTouch>();
    Step();
    input.PointerDown({540, 960});
    Step();
    EXPECT_TRUE(e->Touches()[0].isActive);
    // The touch frame sets the full cooldown without taking its own frame time off; the countdown
    // starts with the next frame. It does so even though there is no effect to spawn.
    EXPECT_FLOAT_EQ(e->Touches()[0].cooldown, 0.3f);
    Step();
    EXPECT_NEAR(e->Touches()[0].cooldown, 0.3f - runtimetest::kFrame, 1e-6f);
}

class ColourWave : public TouchParticles {
protected:
    ColourWave() {
        SceneObject* o = Make("Field");
        system = o->AddComponent<ParticleSystem>();
        system->main.maxParticles = 8;
        // No emission, so the two particles placed by hand below are the only ones and keep
        // indices 0 and 1.
        system->emission.rateOverTime = 0.0f;
        controller = Make("Controller")->AddComponent<app::ParticleController>();
        controller->particleSys = system;
        controller->gradientOnTouch = Gradient({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {});
        Step();
        std::array<Particle, 2> two{};
        for (Particle& p : two) {
            // Long-lived and green: they outlast the test, and green is neither the default white
            // nor on the red-to-blue gradient, so white or a blend must come from the controller.
            p.startLifetime = p.remainingLifetime = 100.0f;
            p.startColor = Color32(0, 255, 0, 255);
        }
        two[0].position = {0.3f, 0, 0};
        two[1].position = {0, 0.6f, 5};  // z does not count
        system->SetParticles(two);
        // Pausing keeps the simulation from moving or ageing the particles; the controller can
        // still recolour them.
        system->Pause();
    }
    Color32 ColourOf(int i) { return system->Particles()[static_cast<std::size_t>(i)].startColor; }

    ParticleSystem* system = nullptr;
    app::ParticleController* controller = nullptr;
};

// With the outer radius taking 1 s and the inner 1.5 s, outer is 1 - (1 - t)^2 and inner is (1 - t
// / 1.5)^2. At 0.5 s the ring spans 0.444 to 0.75. The gradient at 0.6 gives red 0.4 * 255 = 102
// and blue 0.6 * 255 = 153.
TEST_F(ColourWave, RingGrowsAndShrinksOverItsDurations) {
    input.PointerDown({540, 960});
    Step(30);  // 0.5 s
    EXPECT_TRUE(runtimetest::Near(controller->TouchPosition(), {0, 0, 0}, 1e-3f));
    EXPECT_NEAR(controller->OuterRadius(), 0.75f, 1e-3f);        // 1 - 0.5^2
    EXPECT_NEAR(controller->InnerRadius(), 4.0f / 9.0f, 1e-3f);  // 1 - (1 - (2/3)^2)
    // 0.6 lies in the ring: the gradient at 0.6; 0.3 is inside the inner radius: the default.
    EXPECT_NEAR(static_cast<int>(ColourOf(1).r), 102, 2);
    EXPECT_NEAR(static_cast<int>(ColourOf(1).b), 153, 2);
    EXPECT_EQ(ColourOf(0), Color32(255, 255, 255, 255));
    // Lifting the finger does not stop the wave; it runs on to the end of the longer duration.
    input.PointerUp();
    Step(30);  // 1 s
    EXPECT_NEAR(controller->OuterRadius(), 1.0f, 1e-3f);
    EXPECT_NEAR(controller->InnerRadius(), 1.0f / 9.0f, 1e-3f);
    Step(30);  // 1.5 s: both at the end
    EXPECT_TRUE(controller->IsTouchDetected());
    // The frame that reaches 1.5 s still counts as part of the wave; the flag is cleared in the
    // one after.
    Step();
    EXPECT_FALSE(controller->IsTouchDetected());
}

TEST_F(ColourWave, APressDuringTheWaveIsIgnoredAndEarlyRingIsEmpty) {
    input.PointerDown({540, 960});
    // At 0.05 s the outer radius is about 0.10 and the inner about 0.93. They cross near 0.35 s,
    // and until then both particles get the default colour.
    Step(3);
    // Early on the outer radius is still inside the inner one: nobody is in the ring.
    EXPECT_LT(controller->OuterRadius(), controller->InnerRadius());
    EXPECT_EQ(ColourOf(0), Color32(255, 255, 255, 255));
    EXPECT_EQ(ColourOf(1), Color32(255, 255, 255, 255));
    input.PointerUp();
    Step();
    // The step after the release makes this a separate press. The wave is only about 0.08 s old,
    // so the touch position must stay at the first press.
    input.PointerDown({100, 100});
    Step();
    EXPECT_TRUE(runtimetest::Near(controller->TouchPosition(), {0, 0, 0}, 1e-3f));
}

}  // namespace
