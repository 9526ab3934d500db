#pragma once

#include <cstdint>
#include <string>

namespace engine
{

// The identity of a live scene object or component: a slot of the object registry and the slot's generation.
// A slot is reused after its object is gone, with a new generation, so an old id never resolves again.
struct ObjectId
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 = no object

    bool operator==(const ObjectId&) const = default;
};

class Object;

// Process-wide table of the objects that live now. Main thread only. The table is never destroyed, so
// handles held in statics can be tested during shutdown.
class ObjectRegistry
{
public:
    static ObjectId Register(Object& object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();
};

// Base of scene objects and components: something with a name that lives until it is destroyed.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_id; }
    // True until the object is destroyed for good (a deferred destroy keeps it alive until the end of frame).
    bool IsAlive() const { return m_id.generation != 0; }

protected:
    Object() = default;
    void RegisterObject() { m_id = ObjectRegistry::Register(*this); }
    void UnregisterObject();

private:
    ObjectId m_id{};
};

} // namespace engine
