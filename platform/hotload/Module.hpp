#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/hotload/ModuleAbi.hpp"

namespace hotload
{

// A loaded code module: the asset it came from and its entry table. Modules are never unloaded.
class Module
{
public:
    Module(std::string assetName, const ModuleTable& table) : m_assetName(std::move(assetName)), m_table(&table) {}

    const std::string& AssetName() const { return m_assetName; }
    std::string_view Name() const { return m_table->name; }
    const ModuleTable& Table() const { return *m_table; }

    // The type of that name, or nullptr.
    const TypeEntry* FindType(std::string_view type) const;
    // The static method of that type, or nullptr.
    StaticMethod FindStaticMethod(std::string_view type, std::string_view method) const;
    // Calls the static method; false (and one error line) when the type or the method is missing.
    bool CallStatic(std::string_view type, std::string_view method) const;
    // The component factory of that name, or nullptr.
    ComponentFactory FindFactory(std::string_view component) const;

private:
    std::string m_assetName;
    const ModuleTable* m_table;
};

} // namespace hotload
