#pragma once

#include "framework/core/Delegate.hpp"

namespace mox::events
{

namespace detail
{
template <class T>
struct EventHandlerSignature
{
    using type = void(T);
};

template <>
struct EventHandlerSignature<void>
{
    using type = void();
};
} // namespace detail

// The handler types of the event system: EventHandler<> takes no value, EventHandler<T> takes one value of type T.
// Handlers compare by (instance, member function), by function, or, for a lambda, by the token its copies share.
template <class T = void>
using EventHandler = mox::Delegate<typename detail::EventHandlerSignature<T>::type>;

} // namespace mox::events
