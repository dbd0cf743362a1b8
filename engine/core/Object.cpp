/*
 * Gives every Object a slot in one shared table on construction and frees it on destruction, so an
 * id can be checked without touching the object. Find compares generations, which makes the id of
 * a destroyed object resolve to null even after its slot is reused.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};
ObjectTable& Table() {
    // Built on first use, so objects constructed during static initialisation find it ready.
    static ObjectTable table;
    return table;
}

ObjectId Allocate(Object* o) {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = o;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}
}  // namespace

Object::Object() : id(Allocate(this)) {}
Object::Object(const Object&) : id(Allocate(this)) {}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    // An id {5, 1} stops matching once slot 5 moves to generation 2.
    ++s.generation;
    t.freeSlots.push_back(id.index);
    --t.live;
}

Object* Object::Find(ObjectId id) {
    ObjectTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
