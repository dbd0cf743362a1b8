// The physics layer's cost: 1,000 moving rigid bodies stepped through the engine (one frame of one
// fixed step: transforms given to the world, Bullet's step, transforms written back, contacts compared
// and delivered) against the same bodies in a Bullet world stepped directly. The ratio of the two is
// what our layer adds. Also counts C++ heap allocations per steady step.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int BODIES = 1000;
constexpr float STEP = 0.02f;

// Bodies on a 10 x 10 x 10 grid, 2 units apart, each drifting its own way inside a closed box: they
// keep moving (no gravity, speeds above the sleep threshold) and now and then meet.
Vector3 GridPoint(int i) {
    return {-9.0f + 2.0f * static_cast<float>(i % 10), -9.0f + 2.0f * static_cast<float>((i / 10) % 10),
            -9.0f + 2.0f * static_cast<float>(i / 100)};
}
Vector3 Drift(int i) {
    return {0.6f * static_cast<float>((i * 7) % 5 - 2), 0.6f * static_cast<float>((i * 3) % 5 - 2) + 0.3f,
            0.6f * static_cast<float>((i * 11) % 5 - 2) + 0.3f};
}

void BM_EngineStep1000Bodies(benchmark::State& state) {
    Engine engine;
    Physics::SetGravity({0, 0, 0});
    const Vector3 walls[6][2] = {{{0, -11, 0}, {24, 1, 24}}, {{0, 11, 0}, {24, 1, 24}}, {{-11, 0, 0}, {1, 24, 24}},
                                 {{11, 0, 0}, {1, 24, 24}},  {{0, 0, -11}, {24, 24, 1}}, {{0, 0, 11}, {24, 24, 1}}};
    for (const auto& w : walls) {
        SceneObject* o = SceneObject::Create("Wall");
        o->GetTransform().SetPosition(w[0]);
        o->AddComponent<BoxCollider>()->SetSize(w[1]);
    }
    for (int i = 0; i < BODIES; ++i) {
        SceneObject* o = SceneObject::Create("Body");
        o->GetTransform().SetPosition(GridPoint(i));
        o->AddComponent<SphereCollider>()->SetRadius(0.5f);
        Rigidbody* b = o->AddComponent<Rigidbody>();
        b->SetAngularDrag(0.0f);
        b->SetVelocity(Drift(i));
    }
    for (int i = 0; i < 50; ++i) engine.Step(STEP);  // contact lists and Bullet's caches sized
    const long before = bench_support::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        engine.Step(STEP);
        ++steps;
    }
    state.counters["allocs/step"] =
        steps ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(steps) : 0.0;
    state.counters["bodies"] = PhysicsWorld::Get()->BodyCount();
}

void BM_BulletStep1000Bodies(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, 0, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    const float walls[6][6] = {{0, -11, 0, 12, 0.5f, 12}, {0, 11, 0, 12, 0.5f, 12}, {-11, 0, 0, 0.5f, 12, 12},
                               {11, 0, 0, 0.5f, 12, 12},  {0, 0, -11, 12, 12, 0.5f}, {0, 0, 11, 12, 12, 0.5f}};
    for (const auto& w : walls) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(w[3], w[4], w[5])));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(w[0], w[1], w[2])));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    btSphereShape sphere(0.5f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < BODIES; ++i) {
        const Vector3 p = GridPoint(i), v = Drift(i);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &sphere, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        auto b = std::make_unique<btRigidBody>(info);
        b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        b->setSleepingThresholds(Rigidbody::SLEEP_LINEAR_THRESHOLD, Rigidbody::SLEEP_ANGULAR_THRESHOLD);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    for (int i = 0; i < 50; ++i) world.stepSimulation(STEP, 0, STEP);
    for (auto _ : state) world.stepSimulation(STEP, 0, STEP);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}

}  // namespace

BENCHMARK(BM_EngineStep1000Bodies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletStep1000Bodies)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
