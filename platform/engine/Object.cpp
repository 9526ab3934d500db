/*
 * Gives every registered object an id of slot index and generation, so that an id kept after its
 * object is gone resolves to null even once the slot is reused. Register takes the most recently
 * freed slot or adds one, and Unregister raises the generation before it frees the slot.
 */
#include "platform/engine/Object.hpp"

#include <vector>

#include "platform/engine/MainThread.hpp"

namespace engine
{
namespace
{

struct Slot
{
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry
{
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& TheRegistry()
{
    // Leaked on purpose: handles in statics may be tested after other statics are gone.
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

ObjectId ObjectRegistry::Register(Object& object)
{
    ENGINE_ASSERT_MAIN_THREAD();
    Registry& r = TheRegistry();
    std::uint32_t index;
    if (!r.freeSlots.empty())
    {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& slot = r.slots[index];
    slot.object = &object;
    ++r.live;
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id)
{
    ENGINE_ASSERT_MAIN_THREAD();
    Registry& r = TheRegistry();
    // An outdated id, or a second call with the same one, stops here, so no slot is freed twice.
    if (id.generation == 0 || id.index >= r.slots.size() || r.slots[id.index].generation != id.generation)
    {
        return;
    }
    Slot& slot = r.slots[id.index];
    slot.object = nullptr;
    // After slot 3 at generation 1 is freed, it holds 2 and the old id {3, 1} no longer matches.
    ++slot.generation;
    if (slot.generation == 0)
    {
        slot.generation = 1; // 0 stays "no object"
    }
    r.freeSlots.push_back(id.index);
    --r.live;
}

Object* ObjectRegistry::Resolve(ObjectId id)
{
    Registry& r = TheRegistry();
    if (id.generation == 0 || id.index >= r.slots.size())
    {
        return nullptr;
    }
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount()
{
    return TheRegistry().live;
}

// Unless UnregisterObject ran earlier, the id still resolves while derived destructors run.
Object::~Object()
{
    UnregisterObject();
}

void Object::UnregisterObject()
{
    ObjectRegistry::Unregister(m_id);
    m_id = ObjectId{};
}

} // namespace engine
