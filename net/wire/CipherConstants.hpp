#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class StoredSettings;
}

namespace kest::network
{

// The three values of the packet cipher's key step, shared with the servers: key' = key * Multiplier + Addend
// (mod 2^32), and a key equal to ResetSentinel steps to 0 (the cipher is off from then on). They come from the
// stored setting "NetCipherConstants", text "<multiplier>,<addend>,<sentinel>" in decimal; see net/WIRE.md.
// The client reads it once at start-up (HotFix's load step, before the messenger manager wakes) and installs
// it; every TCP socket takes Current() when it starts.
struct CipherConstants
{
    std::uint32_t Multiplier = 0;
    std::uint32_t Addend = 0;
    std::uint32_t ResetSentinel = 0;

    static constexpr std::string_view SettingKey = "NetCipherConstants";
    // The text the setting holds when nothing else was stored (documented in net/WIRE.md).
    static constexpr std::string_view DefaultSettingText = "1103515245,12345,4294967295";
    // Why a stored text is refused.
    static constexpr std::string_view MalformedWhy =
        "not \"<multiplier>,<addend>,<sentinel>\" in decimal 32-bit numbers with a multiplier other than 0";

    // "a,b,c" with three decimal 32-bit values and nothing else, a not 0 (a multiplier of 0 would give every
    // packet the same key); none otherwise.
    static std::optional<CipherConstants> Parse(std::string_view text);
    std::string ToSettingText() const;

    // The constants of the setting, the default text's without it. A value that is not such a text (or no text)
    // raises engine::MalformedSetting naming the setting.
    static CipherConstants FromSettings(const engine::StoredSettings& settings);

    // The process's constants, read by every socket when it starts. Until Install they are the default text's.
    static CipherConstants Current();
    static void Install(const CipherConstants& constants);

    // One step of the key: 0 for the sentinel, else key * Multiplier + Addend modulo 2^32.
    std::uint32_t Step(std::uint32_t key) const { return key == ResetSentinel ? 0U : key * Multiplier + Addend; }

    bool operator==(const CipherConstants&) const = default;
};

} // namespace kest::network
