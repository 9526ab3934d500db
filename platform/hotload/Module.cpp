#include "platform/hotload/Module.hpp"

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace hotload
{

const TypeEntry* Module::FindType(std::string_view type) const
{
    for (std::size_t i = 0; i < m_table->typeCount; ++i)
    {
        if (m_table->types[i].name != nullptr && type == m_table->types[i].name)
        {
            return &m_table->types[i];
        }
    }
    return nullptr;
}

StaticMethod Module::FindStaticMethod(std::string_view type, std::string_view method) const
{
    const TypeEntry* entry = FindType(type);
    if (entry == nullptr)
    {
        return nullptr;
    }
    for (std::size_t i = 0; i < entry->methodCount; ++i)
    {
        if (entry->methods[i].name != nullptr && method == entry->methods[i].name)
        {
            return entry->methods[i].call;
        }
    }
    return nullptr;
}

bool Module::CallStatic(std::string_view type, std::string_view method) const
{
    const StaticMethod call = FindStaticMethod(type, method);
    if (call == nullptr)
    {
        engine::Log::Error(fmt::format("hotload--module {} has no static method {}.{}", Name(), type, method));
        return false;
    }
    call();
    return true;
}

ComponentFactory Module::FindFactory(std::string_view component) const
{
    for (std::size_t i = 0; i < m_table->factoryCount; ++i)
    {
        if (m_table->factories[i].name != nullptr && component == m_table->factories[i].name)
        {
            return m_table->factories[i].create;
        }
    }
    return nullptr;
}

} // namespace hotload
