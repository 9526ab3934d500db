#pragma once

#include <concepts>

namespace mox::core
{

// A world system: one instance per class, created on first request and owned by the world.
class ISystem
{
public:
    virtual ~ISystem() = default;
    virtual void OnInitialize() = 0;
    virtual void OnDeInitialize() = 0;
};

// Called on every frame. Time steps are in seconds.
class IUpdate
{
public:
    virtual ~IUpdate() = default;
    virtual void OnUpdate(float deltaTime) = 0;
};

// Called on every fixed simulation step.
class IFixedUpdate
{
public:
    virtual ~IFixedUpdate() = default;
    virtual void OnFixedUpdate(float deltaTime) = 0;
};

// Called after every frame.
class ILateUpdate
{
public:
    virtual ~ILateUpdate() = default;
    virtual void OnLateUpdate(float deltaTime) = 0;
};

// Declared for completeness; nothing calls it.
class IDestroy
{
public:
    virtual ~IDestroy() = default;
    virtual void OnDestroy() = 0;
};

// Order traits. A system class may place itself at a list position when it is created:
//     static constexpr int UpdateOrder = 1;
// The value is a position in the list at creation time, not a sort key; 0 (or no trait) appends.
template <class T>
concept HasUpdateOrder = requires
{
    {
        T::UpdateOrder
        } -> std::convertible_to<int>;
};

template <class T>
concept HasFixedUpdateOrder = requires
{
    {
        T::FixedUpdateOrder
        } -> std::convertible_to<int>;
};

template <class T>
concept HasLateUpdateOrder = requires
{
    {
        T::LateUpdateOrder
        } -> std::convertible_to<int>;
};

template <class T>
constexpr int UpdateOrderOf()
{
    if constexpr (HasUpdateOrder<T>)
    {
        return static_cast<int>(T::UpdateOrder);
    }
    else
    {
        return 0;
    }
}

template <class T>
constexpr int FixedUpdateOrderOf()
{
    if constexpr (HasFixedUpdateOrder<T>)
    {
        return static_cast<int>(T::FixedUpdateOrder);
    }
    else
    {
        return 0;
    }
}

template <class T>
constexpr int LateUpdateOrderOf()
{
    if constexpr (HasLateUpdateOrder<T>)
    {
        return static_cast<int>(T::LateUpdateOrder);
    }
    else
    {
        return 0;
    }
}

// A world system class: derives from ISystem and can be made without arguments.
template <class T>
concept SystemClass = std::derived_from<T, ISystem> && std::default_initializable<T>;

} // namespace mox::core
