#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class NavSurface;

// A walker on a NavSurface: given a destination it heads straight for it over the surface at up to
// `speed`, turning at `angularSpeed`, and stops `stoppingDistance` short. With updatePosition off
// it only says where it wants to go (DesiredVelocity) and something else moves the object, as a
// walking character does; it always starts from where its object is.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees a second
    float stoppingDistance = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    // The destination put onto the nearest surface; false (and no path) when there is no surface.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    bool HasPath() const { return hasPath; }
    const Vector3& Destination() const { return destination; }
    // Along the ground from the object to the destination; 0 without a path.
    float RemainingDistance() const;
    // Toward the destination at full speed, zero within the stopping distance or without a path.
    Vector3 DesiredVelocity() const;
    // What the agent itself moved by in the last frame, per second.
    const Vector3& Velocity() const { return velocity; }

    void Update() override;

private:
    Vector3 destination{0.0f};
    Vector3 velocity{0.0f};
    Ref<NavSurface> surface;
    bool hasPath = false;
};

}  // namespace engine
