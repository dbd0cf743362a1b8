#pragma once

namespace engine {

// The physics step inside each fixed step; contacts collected during the step are delivered by
// DeliverEvents after it.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void Simulate(float dt) = 0;
    virtual void DeliverEvents() = 0;
};

}  // namespace engine
