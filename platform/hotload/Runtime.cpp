#include "platform/hotload/Runtime.hpp"

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace hotload
{

std::shared_ptr<Module> Runtime::Load(std::string_view assetName, std::span<const std::uint8_t> bytes)
{
    const std::optional<std::string> expected = m_digests.Find(assetName);
    if (!expected)
    {
        engine::Log::Error(fmt::format("hotload--module {} is not in the digest list; not loaded", assetName));
        return nullptr;
    }
    const std::string actual = DigestList::Sha256Hex(bytes);
    if (actual != *expected)
    {
        engine::Log::Error(fmt::format("hotload--module {} digest mismatch: expected {}, got {}; not loaded", assetName,
                                       *expected, actual));
        return nullptr;
    }
    const ModuleTable* table = Map(assetName, bytes);
    if (table == nullptr)
    {
        return nullptr;
    }
    if (table->abiVersion != AbiVersion)
    {
        engine::Log::Error(fmt::format("hotload--module {} has ABI version {}, expected {}; not loaded", assetName,
                                       table->abiVersion, AbiVersion));
        return nullptr;
    }
    if (table->name == nullptr || (table->typeCount > 0 && table->types == nullptr) ||
        (table->factoryCount > 0 && table->factories == nullptr))
    {
        engine::Log::Error(fmt::format("hotload--module {} has a malformed entry table; not loaded", assetName));
        return nullptr;
    }
    if (table->load != nullptr)
    {
        table->load();
    }
    auto module = std::make_shared<Module>(std::string(assetName), *table);
    m_modules.push_back(module);
    engine::Log::Info(fmt::format("hotload--loaded module {} from {}", module->Name(), assetName));
    return module;
}

ComponentFactory Runtime::FindFactory(std::string_view component) const
{
    for (const auto& module : m_modules)
    {
        if (const ComponentFactory factory = module->FindFactory(component))
        {
            return factory;
        }
    }
    return nullptr;
}

void StaticRuntime::Register(std::string name, EntryFunction entry)
{
    m_entries[std::move(name)] = entry;
}

const ModuleTable* StaticRuntime::Map(std::string_view assetName, std::span<const std::uint8_t> bytes)
{
    const std::string_view name(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto found = m_entries.find(name);
    if (found == m_entries.end() || found->second == nullptr)
    {
        engine::Log::Error(fmt::format("hotload--module {}: no entry {}; not loaded", assetName, EntrySymbol));
        return nullptr;
    }
    return found->second();
}

} // namespace hotload
