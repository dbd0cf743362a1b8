/*
 * Moves an object in a straight line to a destination on a surface. SetDestination picks the
 * surface and projects the target onto it; each Update then takes one step, measured in the ground
 * plane, and reads the new height from that surface. Arriving does not clear the path: hasPath
 * stays true until ResetPath runs.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavSurface.h"

namespace engine {

PELLAR_COMPONENT(NavMeshAgent) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("updatePosition", &NavMeshAgent::updatePosition);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

namespace {
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavSurface* s = NavSurface::Nearest(target);
    if (!s) {
        // Drops the earlier path too, so a failed request stops the agent.
        ResetPath();
        return false;
    }
    surface = s;
    destination = s->Project(target);
    hasPath = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath = false;
    velocity = Vector3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
    return hasPath ? glm::length(Flat(destination - GetTransform().Position())) : 0.0f;
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    const float left = RemainingDistance();
    if (!hasPath || left <= stoppingDistance || left < 1e-5f) return Vector3(0.0f);
    // The flat offset has length left, so this scales it to exactly speed.
    return Flat(destination - GetTransform().Position()) * (speed / left);
}

void NavMeshAgent::Update() {
    // Cleared first, so each early return below reports an agent at rest.
    velocity = Vector3(0.0f);
    if (!hasPath || !updatePosition) return;
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    Transform& t = GetTransform();
    const Vector3 want = DesiredVelocity();
    if (want == Vector3(0.0f)) return;
    const float left = RemainingDistance() - stoppingDistance;
    // Capped to land on the stopping distance: with speed 3.5, dt 0.1 and 0.2 left, the step is
    // 0.2, not 0.35.
    const Vector3 step = want * (std::min(speed * dt, left) / glm::length(want));
    Vector3 next = t.Position() + step;
    // The step is flat, so without a surface the height stays as it was.
    if (const NavSurface* s = surface.Get()) next.y = s->HeightAt(next.x, next.z);
    velocity = (next - t.Position()) / dt;
    t.SetPosition(next);
    // Facing follows the flat step, not the climb, which keeps the object from pitching on slopes.
    if (updateRotation)
        t.SetRotation(Quat::RotateTowards(t.Rotation(), Quat::LookRotation(Mathf::Normalize(step)), angularSpeed * dt));
}

}  // namespace engine
