/*
 * Each frame Update ages the balls in flight, parks those whose time is up, and then turns a
 * press, or a long enough spell without one, into a throw. A ball moves between two lists: flying,
 * kept in throw order so that its front is the oldest, and parked, used as a stack. Throw draws
 * from that stack through TakeBall, which undoes what Park did and has Rearm restore components
 * from the template. A new ball is instantiated only when the stack has none left to give.
 */
#include "app/scenes/brickwall/BallLauncher.h"

#include <algorithm>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace app {

PELLAR_COMPONENT(BallLauncher) {
    t.Field("ball", &BallLauncher::ball);
    t.Field("mainCamera", &BallLauncher::mainCamera);
    t.Field("DistanceFromCamera", &BallLauncher::DistanceFromCamera);
    t.Field("launchDistance", &BallLauncher::launchDistance);
    t.Field("speed", &BallLauncher::speed);
    t.Field("lifetime", &BallLauncher::lifetime);
    t.Field("idleThrowInterval", &BallLauncher::idleThrowInterval);
    t.Field("idleAimMin", &BallLauncher::idleAimMin);
    t.Field("idleAimMax", &BallLauncher::idleAimMax);
    t.Field("warmBalls", &BallLauncher::warmBalls);
}

void BallLauncher::Start() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    if (!ball) engine::Log::Warning("BallLauncher on " + GetSceneObject()->name + " has no ball to throw", GetSceneObject());
    // With Start run before the first throw, neither list outgrows this: Throw makes room before
    // adding to a full flying list, and a new ball is made only when none is parked.
    flying.reserve(MAX_BALLS);
    parked.reserve(MAX_BALLS);
    if (!ball) return;
    const int warm = std::clamp(warmBalls, 0, static_cast<int>(MAX_BALLS));
    for (int i = 0; i < warm; ++i) Park(*engine::Object::Instantiate(*ball));
}

void BallLauncher::Update() {
    const float dt = engine::Time::DeltaTime();
    // The index moves on only past a ball that stays, because erasing shifts the next one into
    // slot i. Erasing in place also keeps the throw order that Throw relies on.
    for (std::size_t i = 0; i < flying.size();) {
        flying[i].age += dt;
        engine::SceneObject* b = flying[i].ball.Get();
        if (b && flying[i].age < lifetime) {
            ++i;
            continue;
        }
        // A ball destroyed elsewhere leaves an empty reference; its entry is dropped with nothing
        // to park.
        if (b) Park(*b);
        flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        idle = 0.0f;
        Throw(engine::Input::MousePosition());
        return;
    }
    // A finger held down counts as a touch, so the idle time starts only after release.
    if (engine::Input::GetMouseButton(0)) {
        idle = 0.0f;
        return;
    }
    idle += dt;
    // An interval of zero or less turns idle throws off.
    if (idleThrowInterval > 0.0f && idle >= idleThrowInterval) {
        idle = 0.0f;
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        Throw({engine::Random::Range(idleAimMin.x, idleAimMax.x) * w, engine::Random::Range(idleAimMin.y, idleAimMax.y) * h});
    }
}

void BallLauncher::Throw(const engine::Vector2& screenPoint) {
    const engine::Camera* cam = mainCamera.Get();
    if (!cam || !ball) return;
    const engine::Vector3 eye = cam->GetTransform().Position();
    const engine::Vector3 aim = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, DistanceFromCamera});
    // The aim must lie beyond the launch point, or the ball would start at or past its target.
    // This also keeps the normalize and the division by speed below from working on zero.
    if (glm::length(aim - eye) <= launchDistance || speed <= 0.0f) return;
    // Launched a little way out from the eye, so it never shows cut by the camera's near plane.
    const engine::Vector3 from = eye + glm::normalize(aim - eye) * launchDistance;
    const engine::Vector3 d = aim - from;
    const float distance = glm::length(d);
    // Done before TakeBall, so the ball parked here lies on top of the stack and is the one
    // reused.
    if (flying.size() == MAX_BALLS) {
        if (engine::SceneObject* oldest = flying.front().ball.Get()) Park(*oldest);
        flying.erase(flying.begin());
    }
    engine::SceneObject* b = TakeBall();
    b->GetTransform().SetPositionAndRotation(from, ball->GetTransform().Rotation());
    // Aimed so that under gravity it arrives at the point after distance / speed seconds.
    const float flight = distance / speed;
    if (engine::Rigidbody* body = b->GetComponent<engine::Rigidbody>()) {
        // This solves d = v * t + g * t * t / 2 for v. With d 6 units long and speed 24, flight is
        // 0.25 s; the straight part is 24 units per second, and a gravity of 9.8 downward adds 0.5
        // * 9.8 * 0.25 = 1.225 upward.
        body->SetVelocity(d / flight - 0.5f * engine::Physics::Gravity() * flight);
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
    flying.push_back({b, 0.0f});
}

engine::SceneObject* BallLauncher::TakeBall() {
    while (!parked.empty()) {
        engine::SceneObject* b = parked.back().Get();
        parked.pop_back();
        if (!b) continue;  // destroyed by other code meanwhile
        const engine::Rigidbody* proto = ball->GetComponent<engine::Rigidbody>();
        // Park left the body kinematic. The template's own setting must be back before Throw sets
        // the velocity; a template without a body counts as not kinematic.
        if (auto* body = b->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(proto && proto->IsKinematic());
        for (const auto& c : b->Components())
            if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) r->SetEnabled(true);
        Rearm(*b);
        return b;
    }
    return engine::Object::Instantiate(*ball);
}

void BallLauncher::Park(engine::SceneObject& b) {
    // Kept in the world, so taking it back builds nothing: still, hidden, and far from anything that
    // could touch it (a spot of its own, so parked balls do not touch each other either).
    if (auto* body = b.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    for (const auto& c : b.Components())
        if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) r->SetEnabled(false);
    // The list size before the push picks the spot: x is 0, 4, 8 and so on. As balls leave only
    // from the back, no two parked ones share a spot.
    b.GetTransform().SetPosition({4.0f * static_cast<float>(parked.size()), PARKING_DEPTH, 0.0f});
    parked.push_back(&b);
}

void BallLauncher::Rearm(engine::SceneObject& b) const {
    // A component that went in flight comes back as the template has it, and one that switched itself
    // off in flight (the destroyer after its blast) is switched on again.
    for (const auto& wanted : ball->Components()) {
        const engine::Component& w = *wanted;
        engine::Component* same = nullptr;
        for (const auto& c : b.Components()) {
            const engine::Component& have = *c;
            // Types must match exactly, not by base class, and a component already waiting to be
            // destroyed counts as gone.
            if (!same && typeid(have) == typeid(w) && !have.IsDestroyPending()) same = c.get();
        }
        if (!same) {
            // Added only after the loop over b's components has ended, since adding changes that
            // list. A type the registry does not know is passed over.
            if (const engine::ComponentType* type = engine::ComponentRegistry::Instance().TypeOf(w))
                b.AddComponent(type->copy(w));
            continue;
        }
        const auto* want = dynamic_cast<const engine::Behaviour*>(&w);
        if (auto* have = dynamic_cast<engine::Behaviour*>(same); have && want && want->Enabled()) have->SetEnabled(true);
    }
}

}  // namespace app
