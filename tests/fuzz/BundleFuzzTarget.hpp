/*
 * Round-trips a bundle: the input is parsed into assets, the assets are written out as a new
 * container, and that container is parsed again and compared with the first result. Input that the
 * first stages refuse counts as a pass, so only a bundle that parsed can produce a failure text.
 */
#pragma once

// The bundle container fuzz target: byte 0 picks the form, the rest is a bundle file. Even: the plain container;
// odd: the stored form, through defaultFT first. Returns "" when every invariant held, else what broke.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/resources/ResourceManifest.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "tests/support/BundleWriter.hpp"

namespace fuzz_targets
{

inline std::string RunBundleScript(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
    {
        return {};
    }
    // A one-byte input gives an empty file, which still goes on to the parser.
    std::vector<std::uint8_t> file(bytes + 1, bytes + size);
    if ((bytes[0] & 1u) != 0 &&
        client::ResourceManifest::defaultFT(file, client::ResourceManifest::Scheme().key) == nullptr)
    {
        return {};
    }
    std::vector<std::shared_ptr<engine::BundleAsset>> assets;
    if (!engine::AssetBundle::Parse(file, assets).empty())
    {
        return {};
    }
    std::vector<bundle_writer::BundleEntry> entries;
    std::size_t held = 0;
    for (const auto& asset : assets)
    {
        held += asset->name().size() + asset->bytes().size();
        entries.push_back({asset->name(), asset->kind(), asset->bytes()});
    }
    // Catches entries that claim the same bytes twice: two 60-byte assets from a 100-byte file
    // make held at least 120.
    if (held > file.size())
    {
        return "a bundle holds more bytes than its file";
    }
    const std::vector<std::uint8_t> again = bundle_writer::WriteContainer(entries);
    if (again.size() > file.size())
    {
        return "a rewritten bundle is larger than the file";
    }
    std::vector<std::shared_ptr<engine::BundleAsset>> reread;
    // The counts must match here because the loop below indexes reread by positions in assets.
    if (!engine::AssetBundle::Parse(again, reread).empty() || reread.size() != assets.size())
    {
        return "a rewritten bundle does not read back";
    }
    for (std::size_t i = 0; i < assets.size(); ++i)
    {
        if (reread[i]->name() != assets[i]->name() || reread[i]->kind() != assets[i]->kind() ||
            reread[i]->bytes() != assets[i]->bytes())
        {
            return "a rewritten bundle reads back different";
        }
    }
    return {};
}

} // namespace fuzz_targets
