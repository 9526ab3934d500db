/*
 * Finds bundles by name and turns stored bundle bytes back into plain ones, using one scheme
 * shared by the whole process. defaultFT drives the transform: UnscrambleBundle steps a generator
 * once per block, UnscrambleBlock undoes the block with that state, and a CRC-32 check then
 * decides whether the result is accepted. The scheme is read again at each step, so it must not
 * change in the middle of a bundle.
 */
#include "framework/resources/ResourceManifest.hpp"

#include <algorithm>

#include "framework/resources/CRC32.hpp"

namespace client
{
namespace
{

BundleScheme& CurrentScheme()
{
    static BundleScheme s_scheme;
    return s_scheme;
}

constexpr std::uint32_t Below31 = 0x80000000u;

} // namespace

bool BundleScheme::Valid() const
{
    // A zero block length would keep UnscrambleBundle's loop from advancing, and a zero modulus
    // would divide by zero. Below 2^31 the modulus stays positive when NextBlockSeed casts it to
    // signed.
    return blockLength > 0 && modulus > 0 && modulus < Below31 && multiplier < Below31 && addend < Below31;
}

const ResourceManifestFile* ResourceManifest::GetManifestFile(std::string_view name) const
{
    const auto found =
        std::find_if(bundles.begin(), bundles.end(), [&](const ResourceManifestFile& f) { return f.name == name; });
    return found == bundles.end() ? nullptr : &*found;
}

std::vector<std::string> ResourceManifest::GetAllDependencies(std::string_view name) const
{
    const ResourceManifestFile* file = GetManifestFile(name);
    return file != nullptr ? file->dependencies : std::vector<std::string>{};
}

std::vector<std::uint8_t>* ResourceManifest::defaultFT(std::vector<std::uint8_t>& abBytes, std::uint32_t d)
{
    UnscrambleBundle(abBytes, d);
    return CRC32_Bytes(abBytes) == d ? &abBytes : nullptr;
}

std::uint32_t ResourceManifest::CRC32_Bytes(std::span<const std::uint8_t> bytes)
{
    return CRC32::CRC32_Bytes(bytes);
}

std::int32_t ResourceManifest::FirstBlockState(std::uint32_t s)
{
    const BundleScheme& scheme = Scheme();
    return static_cast<std::int32_t>(s % scheme.modulus + scheme.offset);
}

std::int32_t ResourceManifest::NextBlockSeed(std::int32_t i)
{
    const BundleScheme& scheme = Scheme();
    // The unsigned arithmetic wraps where signed overflow would be undefined. The cast can give a
    // negative product, and then the seed is negative or zero.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * scheme.multiplier + scheme.addend);
    return product % static_cast<std::int32_t>(scheme.modulus);
}

std::span<std::uint8_t> ResourceManifest::UnscrambleBundle(std::span<std::uint8_t> bytes, std::uint32_t s)
{
    const std::size_t block = Scheme().blockLength;
    std::int32_t state = FirstBlockState(s);
    for (std::size_t start = 0; start < bytes.size(); start += block)
    {
        // Stepped before use, so even the first block never gets the raw first state. With
        // 1024-byte blocks, 2500 bytes split into 1024, 1024 and 452.
        state = NextBlockSeed(state);
        UnscrambleBlock(state, bytes, start, std::min(block, bytes.size() - start));
    }
    return bytes;
}

void ResourceManifest::UnscrambleBlock(std::int32_t seed, std::span<std::uint8_t> buf, std::size_t offset,
                                       std::size_t len)
{
    const auto key = static_cast<std::uint32_t>(seed);
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                               static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
    std::uint8_t previous = 0;
    const std::size_t end = std::min(buf.size(), offset + std::min(len, buf.size() - std::min(offset, buf.size())));
    for (std::size_t at = offset; at < end; ++at)
    {
        const std::uint8_t stored = buf[at];
        // Seed 0x04030201 gives k = 1, 2, 3, 4, so stored bytes 10, 15 become (10 - 0) ^ 1 = 11
        // and (15 - 10) ^ 2 = 7.
        buf[at] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored - previous) ^ k[(at - offset) & 3u]);
        // The chain runs over stored bytes, so the value read before the overwrite is kept.
        previous = stored;
    }
}

const BundleScheme& ResourceManifest::Scheme()
{
    return CurrentScheme();
}

bool ResourceManifest::SetScheme(const BundleScheme& scheme)
{
    if (!scheme.Valid())
    {
        return false;
    }
    CurrentScheme() = scheme;
    return true;
}

} // namespace client
