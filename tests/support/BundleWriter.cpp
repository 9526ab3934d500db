#include "tests/support/BundleWriter.hpp"

#include <algorithm>
#include <stdexcept>

#include "framework/resources/CRC32.hpp"
#include "framework/resources/ResourceManifest.hpp"

namespace bundle_writer
{
namespace
{

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace

std::vector<std::uint8_t> WriteContainer(const std::vector<BundleEntry>& entries)
{
    if (entries.size() > engine::AssetBundle::MaxEntries)
    {
        throw std::invalid_argument("too many entries");
    }
    std::vector<std::uint8_t> out{'M', 'X', 'A', 'B', engine::AssetBundle::FormatVersion};
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const BundleEntry& entry : entries)
    {
        if (entry.name.empty() || entry.name.size() > engine::AssetBundle::MaxNameBytes)
        {
            throw std::invalid_argument("bad entry name: \"" + entry.name + "\"");
        }
        if (entry.bytes.size() > 0xFFFFFFFFu)
        {
            throw std::invalid_argument("entry too large: " + entry.name);
        }
        PutU16(out, static_cast<std::uint16_t>(entry.name.size()));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.push_back(static_cast<std::uint8_t>(entry.kind));
        PutU32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    return out;
}

void ForceCrc(std::vector<std::uint8_t>& bytes, std::uint32_t target)
{
    const std::array<std::uint32_t, 256>& table = client::CRC32::s_crcTable();
    // Four zero-byte steps from a register z are invertible: walk back from the wanted register to z; the patch
    // is z XOR the register after the data.
    std::uint32_t z = ~target;
    for (int step = 0; step < 4; ++step)
    {
        const auto top = static_cast<std::uint8_t>(z >> 24);
        const auto found =
            std::find_if(table.begin(), table.end(),
                         [&](std::uint32_t entry) { return static_cast<std::uint8_t>(entry >> 24) == top; });
        const auto k = static_cast<std::uint32_t>(found - table.begin());
        z = ((z ^ *found) << 8) | k;
    }
    const std::uint32_t patch = z ^ ~client::CRC32::CRC32_Bytes(std::span<const std::uint8_t>(bytes));
    PutU32(bytes, patch);
}

void ScrambleBundle(std::span<std::uint8_t> bytes, std::uint32_t key)
{
    using client::ResourceManifest;
    const std::size_t block = ResourceManifest::Scheme().blockLength;
    std::int32_t state = ResourceManifest::FirstBlockState(key);
    for (std::size_t start = 0; start < bytes.size(); start += block)
    {
        state = ResourceManifest::NextBlockSeed(state);
        const auto seed = static_cast<std::uint32_t>(state);
        const std::uint8_t k[4] = {static_cast<std::uint8_t>(seed), static_cast<std::uint8_t>(seed >> 8),
                                   static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 24)};
        std::uint8_t previous = 0;
        const std::size_t end = std::min(bytes.size(), start + block);
        for (std::size_t at = start; at < end; ++at)
        {
            const auto stored = static_cast<std::uint8_t>((bytes[at] ^ k[(at - start) & 3u]) + previous);
            bytes[at] = stored;
            previous = stored;
        }
    }
}

std::vector<std::uint8_t> WriteBundle(const std::vector<BundleEntry>& entries, bool scramble)
{
    const std::uint32_t key = client::ResourceManifest::Scheme().key;
    std::vector<std::uint8_t> bytes = WriteContainer(entries);
    ForceCrc(bytes, key);
    if (scramble)
    {
        ScrambleBundle(bytes, key);
    }
    return bytes;
}

} // namespace bundle_writer
