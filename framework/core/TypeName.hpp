#pragma once

#include <concepts>
#include <string_view>

// Declares, inside a class, the managed-style full name that log texts and reports show for it:
//     class InternalUpdateSystem { MOX_TYPE_NAME(InternalUpdateSystem, "Mox.Core.InternalUpdateSystem") ... };
// It declares only a friend function, so it may stand in any access section and leaves the access of what
// follows as it was. Derived classes do not inherit it: TypeName<T> accepts only the class that declared it.
#define MOX_TYPE_NAME(Class, FullName)                                                                                 \
    friend constexpr std::string_view MoxFullTypeNameOf(::mox::TypeTag<Class>)                                         \
    {                                                                                                                  \
        return FullName;                                                                                               \
    }

namespace mox
{

// The argument by which MOX_TYPE_NAME's friend is found; a tag of a derived class does not convert to its base's.
template <class T>
struct TypeTag
{
};

template <class T>
concept HasTypeName = requires
{
    {
        MoxFullTypeNameOf(TypeTag<T>{})
        } -> std::convertible_to<std::string_view>;
};

template <HasTypeName T>
struct TypeName
{
    // "Mox.Core.InternalUpdateSystem"
    static constexpr std::string_view Full = MoxFullTypeNameOf(TypeTag<T>{});
    // "InternalUpdateSystem": the part after the last dot.
    static constexpr std::string_view Short =
        Full.substr(Full.rfind('.') == std::string_view::npos ? 0 : Full.rfind('.') + 1);
};

} // namespace mox
