/*
 * Remembers where each brick stood at Start, waits rebuildDelay after the first one comes loose,
 * then glides them all home, lower rows first. Update is a small state machine run by two clocks,
 * brokenFor and rebuildClock, which both return to -1 when the wall stands again.
 */
#include "app/scenes/brickwall/WallRebuilder.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"

namespace app {

namespace {
constexpr float HOME_TOLERANCE = 1e-3f;  // world units: closer counts as in place
}

PELLAR_COMPONENT(WallRebuilder) {
    t.Field("rebuildDelay", &WallRebuilder::rebuildDelay);
    t.Field("glideTime", &WallRebuilder::glideTime);
    t.Field("stagger", &WallRebuilder::stagger);
}

void WallRebuilder::Start() {
    std::vector<engine::Rigidbody*> bodies;
    GetSceneObject()->GetComponentsInChildren<engine::Rigidbody>(bodies);
    bricks.clear();
    bricks.reserve(bodies.size());
    float lowest = 0.0f, highest = 0.0f;
    for (engine::Rigidbody* b : bodies) {
        engine::Transform& t = b->GetTransform();
        bricks.push_back({b, &t, t.Position(), t.Rotation()});
        // The first brick sets both bounds, so the initial zeros never count as a height.
        lowest = bricks.size() == 1 ? t.Position().y : std::min(lowest, t.Position().y);
        highest = bricks.size() == 1 ? t.Position().y : std::max(highest, t.Position().y);
    }
    const float range = highest - lowest;
    // In a wall 4 units high with a stagger of 1 s, a brick 1 unit above the lowest waits 0.25 s.
    // Bricks all at one height start together.
    for (Brick& b : bricks) b.delay = range > 0.0f ? (b.homePosition.y - lowest) / range * stagger : 0.0f;
}

bool WallRebuilder::AnyBrickLoose() const {
    for (const Brick& b : bricks) {
        if (!b.body->IsKinematic() || glm::distance(b.transform->Position(), b.homePosition) > HOME_TOLERANCE) return true;
    }
    return false;
}

void WallRebuilder::BeginRebuild() {
    rebuildClock = 0.0f;
    for (Brick& b : bricks) {
        b.body->SetIsKinematic(true);
        b.fromPosition = b.transform->Position();
        b.fromRotation = b.transform->Rotation();
    }
}

void WallRebuilder::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!Rebuilding()) {
        // Once the wall is broken the wait runs on without another look at the bricks, so later
        // hits do not restart it.
        if (!Broken()) {
            if (!AnyBrickLoose()) return;
            brokenFor = 0.0f;
        }
        brokenFor += dt;
        if (brokenFor >= rebuildDelay) BeginRebuild();
        return;
    }
    rebuildClock += dt;
    for (Brick& b : bricks) {
        // A ball may knock a brick loose on its way home: it is taken back.
        if (!b.body->IsKinematic()) b.body->SetIsKinematic(true);
        const float f = std::clamp((rebuildClock - b.delay) / glideTime, 0.0f, 1.0f);
        // Eases in and out: a quarter of the way through the time, e is 0.0625 * 2.5, about 0.16.
        const float e = f * f * (3.0f - 2.0f * f);
        b.transform->SetPositionAndRotation(b.fromPosition + (b.homePosition - b.fromPosition) * e,
                                            engine::Quat::Slerp(b.fromRotation, b.homeRotation, e));
    }
    // The highest brick starts last, after stagger, so by now f has reached 1 for it too.
    if (rebuildClock >= stagger + glideTime) {
        rebuildClock = -1.0f;
        brokenFor = -1.0f;
    }
}

}  // namespace app
