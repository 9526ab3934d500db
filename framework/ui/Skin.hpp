#pragma once

#include <concepts>
#include <string_view>

#include "framework/core/Errors.hpp"

namespace mox::ui
{

// Names the designed component of a view or component class:
//     static constexpr Skin kSkin{"UI/Atlas/Main", "Main", "ShopView"};
// A class without one of its own uses its base's.
struct Skin
{
    // The resource path of the package; it is added from there before the component is made.
    std::string_view ResPath;
    std::string_view Package;
    std::string_view Component;
};

template <class T>
concept HasSkin = requires
{
    {
        T::kSkin
        } -> std::convertible_to<const Skin&>;
};

// The skin of T, or MissingSkin ("Menu must have a SkinAttribute to define skin") when T and its bases have none.
template <class T>
const Skin& SkinOf()
{
    if constexpr (HasSkin<T>)
    {
        return T::kSkin;
    }
    else
    {
        throw MissingSkin();
    }
}

} // namespace mox::ui
