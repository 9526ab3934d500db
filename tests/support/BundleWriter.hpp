#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/AssetBundle.hpp"

namespace bundle_writer
{

struct BundleEntry
{
    std::string name;
    engine::BundleEntryKind kind = engine::BundleEntryKind::TextAsset;
    std::string bytes;
};

// The plain container bytes of the entries (layout in framework/resources/BUNDLE.md). Raises
// std::invalid_argument for what the format can not hold (an empty or too long name, too many entries).
std::vector<std::uint8_t> WriteContainer(const std::vector<BundleEntry>& entries);

// Appends 4 bytes so that the CRC-32 of the whole array equals `target`.
void ForceCrc(std::vector<std::uint8_t>& bytes, std::uint32_t target);

// The inverse of ResourceManifest::UnscrambleBundle, in place, with the scheme in force.
void ScrambleBundle(std::span<std::uint8_t> bytes, std::uint32_t key);

// Container, CRC forced to the scheme's key, then scrambled with it (unless `scramble` is false).
std::vector<std::uint8_t> WriteBundle(const std::vector<BundleEntry>& entries, bool scramble = true);

} // namespace bundle_writer
