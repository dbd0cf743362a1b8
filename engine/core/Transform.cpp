/*
 * Computes world placement from local values by walking up the owner's parents on each call; no
 * world value is cached, so the cost grows with depth. World setters convert into the parent's
 * space and end in a local setter, which marks the whole subtree as changed. Hierarchy queries and
 * reparenting are passed on to the SceneObject that owns the tree.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner->SetParent(parent ? parent->owner : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return static_cast<int>(owner->Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<size_t>(index)]->GetTransform();
}

// Descends one name per step and takes the first child that matches, without trying later siblings
// of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->owner->Children())
            if (child->name == part) { next = &child->GetTransform(); break; }
        if (!next) return nullptr;
        at = next;
        // The npos case is separate because npos + 1 wraps to 0 and would keep the whole path.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

// Scans the sibling list; an object that sits in no list also gets 0.
int Transform::GetSiblingIndex() const {
    const auto& siblings = owner->Parent() ? owner->Parent()->Children() : owner->RootSiblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == owner) return static_cast<int>(i);
    return 0;
}

// Descendants are marked too, since their world placement depends on this transform.
void Transform::MarkChanged() {
    hasChanged = true;
    for (const auto& child : owner->Children()) child->GetTransform().MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) { localPosition = p; MarkChanged(); }
void Transform::SetLocalRotation(const Quaternion& q) { localRotation = q; MarkChanged(); }
void Transform::SetLocalScale(const Vector3& s) { localScale = s; MarkChanged(); }
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition = p;
    localRotation = q;
    MarkChanged();
}

Vector3 Transform::LocalEulerAngles() const { return Quat::EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Quat::Euler(d)); }

// Parents multiply from the left, so a point passes through the local matrix first and the root's
// last.
Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    for (const Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

// The local position is already in the parent's space, so this transform's own rotation and scale
// play no part.
Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation;
    for (const Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation * q;
    return q;
}

// A plain product per axis that leaves rotations out: 2 under a parent of 3 gives 6. It is inexact
// when a rotated child sits under uneven scaling.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale;
    return s;
}

Vector3 Transform::EulerAngles() const { return Quat::EulerAngles(Rotation()); }

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// Undoes the parent's world rotation, so that parent * local gives q back.
void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Quat::Euler(d)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space space) {
    // Applies rotation only, so the object's scale doesn't stretch the step.
    if (space == Space::Self) SetPosition(Position() + TransformDirection(delta));
    else SetPosition(Position() + delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation * q);
    else SetRotation(q * Rotation());
}

// The same rotation moves the position around the point and turns the object, so it keeps its side
// towards the point.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    SetPosition(Quat::RotatePointAroundPivot(Position(), point, q));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - Position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-7f) return;
    SetRotation(Quat::LookRotation(d, up));
}

// Only local values are copied, so the world placement still follows this object's own parent.
void Transform::CopyLocalFrom(const Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
    MarkChanged();
}

}  // namespace engine
