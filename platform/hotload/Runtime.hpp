#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hotload/DigestList.hpp"
#include "platform/hotload/Module.hpp"

namespace hotload
{

// Loads code modules from bytes and finds their types and component factories by name. Load checks the bytes
// first: their SHA-256 must equal the digest list's entry for the asset name, or nothing is mapped (one error
// line naming the asset and both digests). A module whose entry table is missing or has another ABI version is
// refused with one error line. An accepted module's load step runs before it counts as loaded; an error it raises
// goes to the caller and the module is not loaded. Loaded modules stay for the whole run. Main thread only.
class Runtime
{
public:
    explicit Runtime(DigestList digests) : m_digests(std::move(digests)) {}
    virtual ~Runtime() = default;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The module, or nullptr after one error line.
    std::shared_ptr<Module> Load(std::string_view assetName, std::span<const std::uint8_t> bytes);

    const std::vector<std::shared_ptr<Module>>& Modules() const { return m_modules; }
    // The factory of that component name in the first loaded module that has one, or nullptr.
    ComponentFactory FindFactory(std::string_view component) const;
    const DigestList& Digests() const { return m_digests; }

protected:
    // Maps checked bytes and returns the module's entry table, or nullptr after one error line.
    virtual const ModuleTable* Map(std::string_view assetName, std::span<const std::uint8_t> bytes) = 0;

private:
    DigestList m_digests;
    std::vector<std::shared_ptr<Module>> m_modules;
};

// The in-process runtime of tests and of the statically linked client: a module's bytes are the name of an
// entry function registered beforehand.
class StaticRuntime final : public Runtime
{
public:
    using Runtime::Runtime;
    void Register(std::string name, EntryFunction entry);

protected:
    const ModuleTable* Map(std::string_view assetName, std::span<const std::uint8_t> bytes) override;

private:
    std::map<std::string, EntryFunction, std::less<>> m_entries;
};

// The real runtime: the bytes are a shared object, written to an anonymous memory file and opened from
// /proc/self/fd with every symbol global (so a later module can link against an earlier one by its SONAME).
// The entry function is looked up by EntrySymbol.
class MemoryRuntime final : public Runtime
{
public:
    // A module bigger than this is refused: as big as a whole downloaded bundle may be (a sanitizer build's
    // module passes 128 MiB).
    static constexpr std::size_t MaxModuleBytes = 256u * 1024u * 1024u;
    using Runtime::Runtime;

protected:
    const ModuleTable* Map(std::string_view assetName, std::span<const std::uint8_t> bytes) override;
};

} // namespace hotload
