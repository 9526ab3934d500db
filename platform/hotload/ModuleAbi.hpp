#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine
{
class Component;
class GameObject;
} // namespace engine

namespace hotload
{

// The table a code module hands to the runtime: its name, its types with their static methods by name, the
// factories of its components by name, and its load step. A module exports one C function named EntrySymbol that
// returns it; the table and every string in it live as long as the module (static data).
inline constexpr std::uint32_t AbiVersion = 2;
inline constexpr std::string_view EntrySymbol = "hotload_module_v1";

using StaticMethod = void (*)();
// Adds the component to the object and returns it (nullptr when it could not be added).
using ComponentFactory = engine::Component* (*)(engine::GameObject& gameObject);

struct MethodEntry
{
    const char* name;
    StaticMethod call;
};

struct TypeEntry
{
    const char* name;
    const MethodEntry* methods;
    std::size_t methodCount;
};

struct FactoryEntry
{
    const char* name;
    ComponentFactory create;
};

struct ModuleTable
{
    std::uint32_t abiVersion;
    const char* name;
    const TypeEntry* types;
    std::size_t typeCount;
    const FactoryEntry* factories;
    std::size_t factoryCount;
    // Run once when the runtime has accepted the module, before it counts as loaded (nullptr: none). An error it
    // raises leaves the module unloaded and reaches the caller of Runtime::Load.
    StaticMethod load;
};

using EntryFunction = const ModuleTable* (*)();

} // namespace hotload
