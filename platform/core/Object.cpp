/*
 * Gives each object a slot in one table and resolves ids through it. Construction takes a freed
 * slot or appends one; destruction empties the slot and raises its generation, so an id {5, 1}
 * stops matching once slot 5 moves to generation 2.
 */
#include "platform/core/Object.h"

#include <vector>

namespace rd {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty so that index 0 never resolves
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

} // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

// Runs after the derived destructors, so the id still resolves while they execute.
Object::~Object() {
    auto& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // On wrap-around generation 0 is skipped, because it marks an empty id.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeSlots.push_back(id_.index);
    --t.live;
}

Object* Object::find(ObjectId id) {
    auto& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return table().live;
}

} // namespace rd
