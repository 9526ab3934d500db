#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/resources/ResourceManifest.hpp"

namespace engine
{
class StoredSettings;
}

namespace client
{

// The bundle byte scheme as stored settings, shared by the client's start-up and tools/bundle_writer (BUNDLE.md):
// "BundleScheme" holds "<block length>,<multiplier>,<addend>,<modulus>,<offset>" and "BundleKey" the key, all
// decimal 32-bit numbers with nothing else. A setting that is absent keeps its default (BundleScheme{}).
class BundleSchemeSettings
{
public:
    static constexpr std::string_view SchemeSetting = "BundleScheme";
    static constexpr std::string_view KeySetting = "BundleKey";

    // The five constants over `scheme` (its key kept); none with `why` when the text is not five numbers or they
    // make no valid scheme.
    static std::optional<BundleScheme> ParseConstants(std::string_view text, BundleScheme scheme, std::string& why);
    // The key; none with `why` when the text is not one number.
    static std::optional<std::uint32_t> ParseKey(std::string_view text, std::string& why);

    // The scheme the settings give. Raises engine::MalformedSetting naming the setting that does not parse.
    static BundleScheme Read(const engine::StoredSettings& settings);
};

} // namespace client
