#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Identity of a live object: a slot of the object table and the slot's generation. A destroyed
// object's slot gets a new generation, so an old id never reaches whatever uses the slot next.
struct ObjectId {
    uint32_t index = 0;  // 0 is null
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

class SceneObject;

// Base of scene objects and components: gives each one an identity for weak references.
// Copies get a fresh identity. Main thread only.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }  // identity is never copied
    virtual ~Object();

    ObjectId Id() const { return id; }
    // The live object with that id, or null once it is destroyed.
    static Object* Find(ObjectId id);
    static std::size_t LiveCount();

    // Destroys a scene object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // A deep copy of a template hierarchy under parent (or as a root of the active scene), with
    // every reference that points inside the template pointed at the copy. Copies get fresh ids.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

private:
    ObjectId id;
};

}  // namespace engine
