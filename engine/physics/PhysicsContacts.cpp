/*
 * Turns the contact manifolds of a physics step into enter, stay and exit calls on components.
 * Collect boils them down to a sorted list with one entry per collider pair, and Deliver walks
 * that list beside the previous one to tell what began, goes on or ended. Pairs hold object ids,
 * which DeliverPair looks up again, because callbacks can destroy colliders between collection and
 * delivery. Collect must run after the step and before Deliver, which otherwise has nothing to do.
 */
#include "engine/physics/PhysicsContacts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Colliders closer than this touch (the gap physics engines keep between resting shapes); triggers
// need a real overlap.
constexpr float CONTACT_OFFSET = 0.01f;

enum EventKind { ENTER = 0, STAY = 1, EXIT = 2 };

// Indices 3 and 7 give 3 * 2^32 + 7, which sorts before (3, 9) and (4, 1). Generations are left
// out, so equal keys still need a comparison by Before.
uint64_t PairKey(ObjectId a, ObjectId b) { return (static_cast<uint64_t>(a.index) << 32) | b.index; }

// The cast is unchecked: pass only ids taken from colliders.
Collider* LiveCollider(ObjectId id) { return static_cast<Collider*>(Object::Find(id)); }

void CallHook(SceneObject& o, int kind, bool trigger, Collider* other, const Collision& collision) {
    const auto& list = o.Components();
    // A hook may add components, so the size and the element are read afresh on each turn instead
    // of holding iterators.
    for (std::size_t k = 0; k < list.size(); ++k) {
        Component* c = list[k].get();
        if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (trigger) {
            if (kind == ENTER) c->OnTriggerEnter(other);
            else if (kind == STAY) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        } else {
            if (kind == ENTER) c->OnCollisionEnter(collision);
            else if (kind == STAY) c->OnCollisionStay(collision);
            else c->OnCollisionExit(collision);
        }
    }
}

// The same contact seen from b: velocity, impulse and normals change sign, while points and
// separations hold for both sides.
Collision Mirror(const Collision& c, Collider* a) {
    Collision m = c;
    m.collider = a;
    m.rigidbody = a->AttachedRigidbody();
    m.object = a->GetSceneObject();
    m.relativeVelocity = -c.relativeVelocity;
    m.impulse = -c.impulse;
    for (int k = 0; k < m.contactCount; ++k) {
        ContactPoint& p = m.contacts[static_cast<std::size_t>(k)];
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return m;
}

}  // namespace

PhysicsContacts::PhysicsContacts() {
    pairs.reserve(256);
    previousPairs.reserve(256);
}

void PhysicsContacts::Collect(const btCollisionDispatcher& dispatcher) {
    // Collecting again before Deliver replaces the undelivered pairs; the comparison is still with
    // the last delivered step.
    pairs.clear();
    fresh = true;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, even without contact points.
        if (n == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* ca = PhysicsBodies::ColliderOf(m->getBody0(), first.m_index0);
        Collider* cb = PhysicsBodies::ColliderOf(m->getBody1(), first.m_index1);
        if (!ca || !cb || ca == cb) continue;
        const bool trigger = ca->isTrigger || cb->isTrigger;
        float nearest = 1e30f;
        for (int k = 0; k < n; ++k) nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        // The deepest point decides. At a distance of 0.005 two solid colliders touch (0.005 <=
        // 0.01), but a pair with a trigger does not (0.005 > 0).
        if (nearest > (trigger ? 0.0f : CONTACT_OFFSET)) continue;

        // Bullet's normal points from body 1 to body 0; as a sees it, from b towards a.
        float side = 1.0f;
        // Bullet may list the two in either order; a fixed one makes the pair comparable between
        // steps. The swap changes who receives the contact, so the normal has to flip.
        if (Before(cb->Id(), ca->Id())) {
            std::swap(ca, cb);
            side = -1.0f;
        }
        Pair p;
        p.a = ca->Id();
        p.b = cb->Id();
        p.key = PairKey(p.a, p.b);
        p.trigger = trigger;
        if (!trigger) {
            Collision& c = p.contact;
            c.collider = cb;
            c.rigidbody = cb->AttachedRigidbody();
            c.object = cb->GetSceneObject();
            const Rigidbody* ra = ca->AttachedRigidbody();
            // The step has already changed the live velocities, so those from before it are used.
            // If a falls at (0, -5, 0) onto a static b, the result is (0, 5, 0).
            const Vector3 va = ra ? ra->preStepVelocity : Vector3(0.0f);
            const Vector3 vb = c.rigidbody ? c.rigidbody->preStepVelocity : Vector3(0.0f);
            c.relativeVelocity = vb - va;
            c.contactCount = std::min(n, Collision::MAX_CONTACTS);
            for (int k = 0; k < c.contactCount; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                ContactPoint& cp = c.contacts[static_cast<std::size_t>(k)];
                // Halfway between the two surfaces, which differ by the separation.
                cp.point = FromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = FromBullet(pt.m_normalWorldOnB) * side;
                cp.separation = pt.getDistance();
                cp.thisCollider = ca;
                cp.otherCollider = cb;
                // The normal already has its side applied, so the sum is the impulse as a receives
                // it.
                c.impulse += cp.normal * pt.getAppliedImpulse();
            }
        }
        pairs.push_back(p);
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        // Reached when a reused index gives two pairs the same key; the generation then decides.
        return Before(x.a, y.a) || (x.a == y.a && Before(x.b, y.b));
    });
    // Two manifolds of one collider pair (a mesh, for one) count as one contact.
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                pairs.end());
}

void PhysicsContacts::Deliver() {
    if (!fresh) return;
    // Cleared before the callbacks, so a Deliver called from inside one returns at once.
    fresh = false;
    // Both lists are sorted by pair: one walk finds what began, what goes on and what ended.
    std::size_t i = 0, j = 0;
    // Must order exactly as the sort in Collect does, or a lasting pair would be taken for an exit
    // and an enter. With A, B before and B, C now, the walk gives exit A, stay B, enter C.
    auto less = [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        if (!(x.a == y.a)) return Before(x.a, y.a);
        return Before(x.b, y.b);
    };
    while (i < pairs.size() || j < previousPairs.size()) {
        if (j >= previousPairs.size() || (i < pairs.size() && less(pairs[i], previousPairs[j]))) {
            DeliverPair(pairs[i++], ENTER);
        } else if (i >= pairs.size() || less(previousPairs[j], pairs[i])) {
            DeliverPair(previousPairs[j++], EXIT);
        } else {
            DeliverPair(pairs[i], STAY);
            ++i;
            ++j;
        }
    }
    // The older list becomes the buffer that the next Collect clears and fills.
    previousPairs.swap(pairs);
}

void PhysicsContacts::DeliverPair(const Pair& p, int kind) {
    Collider* a = LiveCollider(p.a);
    Collider* b = LiveCollider(p.b);
    // A collider that went away (or was switched off) since takes no further part in callbacks.
    if (!a || !b || !a->inWorld || !b->inWorld) return;
    if (p.trigger) {
        static const Collision none;
        CallHook(*a->GetSceneObject(), kind, true, b, none);
        // The first object's hooks may have destroyed either collider, so both are looked up again
        // before the other side is called.
        if ((b = LiveCollider(p.b)) && (a = LiveCollider(p.a))) CallHook(*b->GetSceneObject(), kind, true, a, none);
        return;
    }
    // On exit the contact points are those of the last step they touched.
    Collision first = p.contact;
    // The stored pointer may date from an earlier step; the one just looked up replaces it.
    first.collider = b;
    CallHook(*a->GetSceneObject(), kind, false, b, first);
    if ((b = LiveCollider(p.b)) && (a = LiveCollider(p.a))) CallHook(*b->GetSceneObject(), kind, false, a, Mirror(first, a));
}

}  // namespace engine
