#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {

// The touching pairs of colliders of each physics step, and the enter, stay and exit callbacks made
// from them. Collect reads the step's contact manifolds; Deliver compares them with those of the
// step before and calls both objects' components in a fixed order (pairs by id), so one seed and one
// frame sequence give the same run bit for bit. The lists keep their room between steps. Main thread
// only.
class PhysicsContacts {
public:
    PhysicsContacts();

    // The touching pairs the dispatcher's manifolds hold after a step.
    void Collect(const btCollisionDispatcher& dispatcher);
    // The callbacks of the last collected step, once; nothing when no step ran since.
    void Deliver();

    // The fixed order of objects by id that pairs and query results follow.
    static bool Before(ObjectId a, ObjectId b) {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }

private:
    // One touching pair of colliders in one step, a before b by id.
    struct Pair {
        uint64_t key = 0;  // the two ids folded, for ordering
        ObjectId a, b;
        bool trigger = false;
        Collision contact;  // as a sees it (b's side is made from it)
    };
    // kind: enter, stay or exit.
    static void DeliverPair(const Pair& p, int kind);

    std::vector<Pair> pairs, previousPairs;
    bool fresh = false;  // a step was collected since the last delivery
};

}  // namespace engine
