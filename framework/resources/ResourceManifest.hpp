#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client
{

// The constants of the bundle byte scheme, shared by the client and the bundle writer (tools/bundle_writer takes
// the same defaults). See BUNDLE.md.
struct BundleScheme
{
    std::uint32_t blockLength = 1024;
    std::uint32_t multiplier = 1103515245;
    std::uint32_t addend = 12345;
    std::uint32_t modulus = 2147483647;
    std::uint32_t offset = 3;
    // Seeds the scramble and is the CRC-32 every plain bundle must have.
    std::uint32_t key = 0x2F6B1C95u;

    // Block length and modulus above 0, multiplier, addend and modulus below 2^31.
    bool Valid() const;
};

// One bundle of the set. Nothing reads d, d2, hash or size.
class ResourceManifestFile
{
public:
    std::string name;
    std::uint32_t d = 0;
    std::uint32_t d2 = 0;
    std::string hash;
    std::uint32_t size = 0;
    std::vector<std::string> dependencies;
};

// The record of the bundle set (no reader exists), and the transform that turns stored bundle bytes back into
// plain ones and checks them.
class ResourceManifest
{
public:
    ResourceManifest() = default;
    // Reads nothing from the bytes.
    explicit ResourceManifest(std::span<const std::uint8_t> bytes) { (void)bytes; }

    std::int64_t assetVersion = 0;
    std::string appVersion;
    std::int32_t resVersion = 0;
    std::vector<ResourceManifestFile> bundles;

    // The current manifest; nothing sets it.
    static inline std::shared_ptr<ResourceManifest> Manifest;

    void PreLoadManifest(bool isForce) { (void)isForce; }
    // The first entry of that name (ordinal), or nullptr.
    const ResourceManifestFile* GetManifestFile(std::string_view name) const;
    // That entry's dependencies, or none.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;

    // Unscrambles the stored bytes in place with the key `d`, then checks that their CRC-32 equals `d`: the array
    // (now plain) when it does, nullptr when it does not (the array is unscrambled either way).
    static std::vector<std::uint8_t>* defaultFT(std::vector<std::uint8_t>& abBytes, std::uint32_t d);
    static std::uint32_t CRC32_Bytes(std::span<const std::uint8_t> bytes);

    // In place, block by block, each block with the next seed of the generator started from `s`.
    static std::span<std::uint8_t> UnscrambleBundle(std::span<std::uint8_t> bytes, std::uint32_t s);
    static void UnscrambleBlock(std::int32_t seed, std::span<std::uint8_t> buf, std::size_t offset, std::size_t len);
    // The generator's step: (i * multiplier + addend) in 32-bit wrap-around arithmetic, then the remainder by the
    // modulus with the sign of the dividend.
    static std::int32_t NextBlockSeed(std::int32_t i);
    // The generator's first state for the key: (s mod modulus) + offset, wrapped to 32 bits.
    static std::int32_t FirstBlockState(std::uint32_t s);

    // The scheme in force (defaults above). SetScheme refuses an invalid one (returns false). Main thread.
    static const BundleScheme& Scheme();
    static bool SetScheme(const BundleScheme& scheme);
};

} // namespace client
