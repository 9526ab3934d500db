#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/MonoSingleton.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/engine/Yield.hpp"

namespace kest
{

// Hosts routines for code that is not a component, on the scene object "CoroutineManager", which lives for the
// whole run (a match shutdown does not stop it). Its own StartCoroutine serves as well.
class CoroutineManager final : public client::MonoSingleton<CoroutineManager>
{
    MOX_TYPE_NAME(CoroutineManager, "Kest.CoroutineManager")

public:
    // Start on the instance (made when needed); an empty handle when there is no instance (destroyed).
    static engine::Coroutine StartCoroutineEx(std::shared_ptr<engine::IRoutine> routine);
    static engine::Coroutine StartCoroutineEx(std::string name, std::shared_ptr<engine::IRoutine> routine);
    template <class R>
    requires std::derived_from<std::remove_cvref_t<R>, engine::IRoutine> &&
        (!std::is_lvalue_reference_v<R>)static engine::Coroutine StartCoroutineEx(R&& routine)
    {
        return StartCoroutineEx(
            std::shared_ptr<engine::IRoutine>(std::make_shared<std::remove_cvref_t<R>>(std::move(routine))));
    }
    template <class R>
    requires std::derived_from<std::remove_cvref_t<R>, engine::IRoutine> &&
        (!std::is_lvalue_reference_v<R>)static engine::Coroutine StartCoroutineEx(std::string name, R&& routine)
    {
        return StartCoroutineEx(std::move(name), std::shared_ptr<engine::IRoutine>(
                                                     std::make_shared<std::remove_cvref_t<R>>(std::move(routine))));
    }
    // Stops the instance's routines started under this name; unnamed ones stop only by handle or all.
    static void StopCoroutineEx(std::string_view methodName);
};

} // namespace kest
