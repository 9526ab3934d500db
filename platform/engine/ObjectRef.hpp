#pragma once

#include <concepts>

#include "platform/engine/EngineErrors.hpp"
#include "platform/engine/Object.hpp"

namespace engine
{

// A handle to a scene object or component that tests as none once the object is destroyed. It never hands out
// a pointer to a destroyed object: every access checks the registry's generation first.
template <class T>
class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object)
    {
        if (object != nullptr && object->IsAlive())
        {
            m_object = object;
            m_id = object->Id();
        }
    }
    template <class U>
    requires std::derived_from<U, T> &&(!std::same_as<U, T>)ObjectRef(const ObjectRef<U>& other)
        : ObjectRef(other.Get())
    {
    }

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const { return ObjectRegistry::Resolve(m_id) != nullptr ? m_object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    void Reset() { *this = ObjectRef(); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T& Checked() const
    {
        T* object = Get();
        if (object == nullptr)
        {
            throw MissingObjectError("The object of this handle has been destroyed or was never set.");
        }
        return *object;
    }

    T* m_object = nullptr;
    ObjectId m_id{};
};

} // namespace engine
