#pragma once
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak, checked reference to a scene object or component: it reads as empty once the target is
// destroyed. Holds no ownership; cheap to copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    // To a base type by id, so a reference to a destroyed target stays set (and empty).
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : id(other.Id()) {}

    T* Get() const {
        Object* o = Object::Find(id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id == o.id; }
    bool operator==(const T* p) const { return Get() == p; }

    ObjectId Id() const { return id; }
    void SetId(ObjectId newId) { id = newId; }  // used when copies are remapped; the type is the loader's promise
    bool IsSet() const { return !id.IsNull(); }   // it was set, even if the target is gone now

private:
    ObjectId id;
};

}  // namespace engine
