#pragma once

#include <concepts>
#include <string_view>

// Declares, inside a class, the managed-style full name that log texts and reports show for it:
//     class InternalUpdateSystem { MOX_TYPE_NAME(InternalUpdateSystem, "Mox.Core.InternalUpdateSystem") ... };
// Derived classes do not inherit it: TypeName<T> accepts only the class that declared it.
#define MOX_TYPE_NAME(Class, FullName)                                                                                 \
public:                                                                                                                \
    using MoxTypeNameSelf = Class;                                                                                     \
    static constexpr std::string_view MoxFullTypeName = FullName;

namespace mox
{

template <class T>
concept HasTypeName = requires
{
    typename T::MoxTypeNameSelf;
    {
        T::MoxFullTypeName
        } -> std::convertible_to<std::string_view>;
}
&&std::same_as<typename T::MoxTypeNameSelf, T>;

template <HasTypeName T>
struct TypeName
{
    // "Mox.Core.InternalUpdateSystem"
    static constexpr std::string_view Full = T::MoxFullTypeName;
    // "InternalUpdateSystem": the part after the last dot.
    static constexpr std::string_view Short =
        Full.substr(Full.rfind('.') == std::string_view::npos ? 0 : Full.rfind('.') + 1);
};

} // namespace mox
