/*
 * Keeps one process-wide table from component name to factory function, filled by Add and read by
 * Find.
 */
#include "platform/engine/ComponentFactories.hpp"

#include <map>

#include "platform/engine/MainThread.hpp"

namespace engine
{
namespace
{
// Built on first use, so it is ready even for callers in static initialisation. std::less<> lets
// Find search with a string_view without building a string.
std::map<std::string, ComponentFactory, std::less<>>& Table()
{
    static std::map<std::string, ComponentFactory, std::less<>> s_table;
    return s_table;
}
} // namespace

void ComponentFactories::Add(std::string name, ComponentFactory factory)
{
    ENGINE_ASSERT_MAIN_THREAD();
    if (factory != nullptr && !name.empty())
    {
        Table().insert_or_assign(std::move(name), factory);
    }
}

ComponentFactory ComponentFactories::Find(std::string_view name)
{
    const auto found = Table().find(name);
    return found != Table().end() ? found->second : nullptr;
}

std::size_t ComponentFactories::Count()
{
    return Table().size();
}

void ComponentFactories::Clear()
{
    Table().clear();
}

} // namespace engine
