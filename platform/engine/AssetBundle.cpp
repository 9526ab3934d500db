/*
 * Turns untrusted-length container bytes into a list of typed, named assets, and looks them up by
 * name. Parse reads through a cursor that refuses to pass the end and returns a text for the first
 * problem it meets. LoadFromMemory turns such a text into one log line and a null bundle. The
 * create request delays that same load until its first Update, then reports through its callback.
 */
#include "platform/engine/AssetBundle.hpp"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{
namespace
{

constexpr std::string_view Magic = "MXAB";

// A bounds-checked little-endian reader over the container bytes.
class Cursor
{
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Left() const { return m_bytes.size() - m_pos; }
    // Compares against what is left instead of adding to the position, so a huge count cannot wrap
    // around. On failure neither the position nor the output changes. The span it gives is a view
    // into the caller's bytes, not a copy.
    bool Take(std::size_t count, std::span<const std::uint8_t>& out)
    {
        if (count > Left())
        {
            return false;
        }
        out = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return true;
    }
    bool U8(std::uint8_t& value)
    {
        std::span<const std::uint8_t> raw;
        if (!Take(1, raw))
        {
            return false;
        }
        value = raw[0];
        return true;
    }
    bool U16(std::uint16_t& value)
    {
        std::span<const std::uint8_t> raw;
        if (!Take(2, raw))
        {
            return false;
        }
        // Low byte first: the bytes 0x34 0x12 give 0x1234.
        value = static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        std::span<const std::uint8_t> raw;
        if (!Take(4, raw))
        {
            return false;
        }
        // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more
        // shifted by 24 would not fit a signed int.
        value = static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8) |
                (static_cast<std::uint32_t>(raw[2]) << 16) | (static_cast<std::uint32_t>(raw[3]) << 24);
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

std::string AsString(std::span<const std::uint8_t> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The class made must match the kind, because LoadAsset<T> checks only the kind before its static
// cast. A new kind needs a case here and a wider range check in Parse, or the entry becomes a null
// pointer that LoadFromMemory would dereference.
std::shared_ptr<BundleAsset> MakeAsset(std::string name, BundleEntryKind kind, std::string bytes)
{
    switch (kind)
    {
        case BundleEntryKind::TextAsset:
            return std::make_shared<TextAsset>(std::move(name), kind, std::move(bytes));
        case BundleEntryKind::ObjectTemplate:
            return std::make_shared<ObjectTemplate>(std::move(name), std::move(bytes));
        case BundleEntryKind::Scene:
            return std::make_shared<SceneAsset>(std::move(name), kind, std::move(bytes));
        case BundleEntryKind::UiPackage:
            return std::make_shared<UiPackageAsset>(std::move(name), kind, std::move(bytes));
    }
    return nullptr;
}

} // namespace

// The header is 9 bytes: 4 of magic, 1 of version, 4 of entry count. Each entry follows as a
// 2-byte name length, the name, a 1-byte kind, a 4-byte data length and the data, so a 2-byte name
// with 3 bytes of data takes 12 bytes. A count of 0 is valid and gives an empty list.
std::string AssetBundle::Parse(std::span<const std::uint8_t> bytes, std::vector<std::shared_ptr<BundleAsset>>& out)
{
    Cursor cursor(bytes);
    std::span<const std::uint8_t> magic;
    if (!cursor.Take(Magic.size(), magic) || AsString(magic) != Magic)
    {
        return "not a bundle (bad magic)";
    }
    std::uint8_t version = 0;
    std::uint32_t count = 0;
    if (!cursor.U8(version) || !cursor.U32(count))
    {
        return "header cut short";
    }
    if (version != FormatVersion)
    {
        return fmt::format("unsupported version {}", version);
    }
    if (count > MaxEntries)
    {
        return fmt::format("{} entries, more than the limit of {}", count, MaxEntries);
    }
    // Entries gather in a local list, so a fault in a late entry leaves the caller's list
    // untouched.
    std::vector<std::shared_ptr<BundleAsset>> assets;
    std::unordered_set<std::string> seen;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint16_t nameLength = 0;
        std::span<const std::uint8_t> name;
        std::uint8_t kind = 0;
        std::uint32_t dataLength = 0;
        std::span<const std::uint8_t> data;
        if (!cursor.U16(nameLength))
        {
            return fmt::format("entry {} cut short", i);
        }
        if (nameLength == 0 || nameLength > MaxNameBytes)
        {
            return fmt::format("entry {} has a name of {} bytes", i, nameLength);
        }
        if (!cursor.Take(nameLength, name) || !cursor.U8(kind) || !cursor.U32(dataLength))
        {
            return fmt::format("entry {} cut short", i);
        }
        if (std::find(name.begin(), name.end(), std::uint8_t{0}) != name.end())
        {
            return fmt::format("entry {} has a NUL in its name", i);
        }
        if (kind < static_cast<std::uint8_t>(BundleEntryKind::TextAsset) ||
            kind > static_cast<std::uint8_t>(BundleEntryKind::UiPackage))
        {
            return fmt::format("entry {} has unknown kind {}", i, kind);
        }
        // The length is checked against the bytes present before anything is copied, so a false
        // length costs no allocation.
        if (!cursor.Take(dataLength, data))
        {
            return fmt::format("entry {} claims {} bytes, {} left", i, dataLength, cursor.Left());
        }
        std::string entryName = AsString(name);
        // Names must be unique because Find stops at the first match and a second entry of that
        // name could not be reached.
        if (!seen.insert(entryName).second)
        {
            return fmt::format("entry {} repeats the name \"{}\"", i, entryName);
        }
        assets.push_back(MakeAsset(std::move(entryName), static_cast<BundleEntryKind>(kind), AsString(data)));
    }
    // Whatever follows the last entry (a check patch, padding) is not part of the bundle.
    out = std::move(assets);
    return {};
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes)
{
    std::vector<std::shared_ptr<BundleAsset>> assets;
    const std::string problem = Parse(bytes, assets);
    if (!problem.empty())
    {
        Log::Error(fmt::format("AssetBundle--can not load a bundle of {} bytes: {}", bytes.size(), problem));
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_names.reserve(assets.size());
    for (const auto& asset : assets)
    {
        // Names are copied in stored order, so m_names and m_assets line up index by index.
        bundle->m_names.push_back(asset->name());
    }
    bundle->m_assets = std::move(assets);
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const
{
    std::vector<std::string> scenes;
    for (const auto& asset : m_assets)
    {
        if (asset->kind() == BundleEntryKind::Scene)
        {
            scenes.push_back(asset->name());
        }
    }
    return scenes;
}

// A linear scan with an exact, case-sensitive match. The caller shares ownership, so the asset
// outlives the bundle if it is still held.
std::shared_ptr<BundleAsset> AssetBundle::Find(std::string_view name) const
{
    for (const auto& asset : m_assets)
    {
        if (asset->name() == name)
        {
            return asset;
        }
    }
    return nullptr;
}

// Calls after the first return at once, so the bytes are parsed once and the callback runs at most
// once.
void AssetBundleCreateRequest::Update()
{
    if (isDone())
    {
        return;
    }
    m_bundle = AssetBundle::LoadFromMemory(m_bytes);
    // clear alone would keep the capacity; the shrink asks for the memory back, as the assets hold
    // their own copies.
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    // Marked done before the callback, so that the callback sees a finished request, also when the
    // bundle is null.
    SetDone();
    if (completed)
    {
        // Moved to a local first, so the callback may assign `completed` without destroying the
        // function that is running, and what it captured is freed on return.
        auto callback = std::move(completed);
        completed = nullptr;
        callback(*this);
    }
}

} // namespace engine
