/*
 * Turns two stored text settings into one BundleScheme. Read hands the text of one setting to
 * ParseConstants and that of the other to ParseKey. Both parsers rely on Numbers, which accepts a
 * text only when the whole of it fits, so a partly good setting never gives a partly filled
 * scheme. The five constants must also pass Valid together.
 */
#include "framework/resources/BundleSchemeSettings.hpp"

#include <array>
#include <charconv>

#include "platform/engine/StoredSettings.hpp"

namespace client
{
namespace
{

// The decimal numbers of a text "a,b,...", exactly N of them; none for anything else.
template <std::size_t N>
std::optional<std::array<std::uint32_t, N>> Numbers(std::string_view text)
{
    std::array<std::uint32_t, N> values{};
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == N;
        // A comma must be there before the last number and gone at it, which enforces the count:
        // with N = 2, "7,8,9" fails at i = 1 because a comma is left, and "7" fails at i = 0.
        if (last != (comma == std::string_view::npos))
        {
            return std::nullopt;
        }
        const std::string_view piece = last ? text : text.substr(0, comma);
        const char* end = piece.data() + piece.size();
        const auto [ptr, ec] = std::from_chars(piece.data(), end, values[i], 10);
        // from_chars skips no spaces, takes no sign here and reports a value above 4294967295 as
        // an error; ptr short of end means trailing characters, as in "12x".
        if (piece.empty() || ec != std::errc() || ptr != end)
        {
            return std::nullopt;
        }
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return values;
}

} // namespace

std::optional<BundleScheme> BundleSchemeSettings::ParseConstants(std::string_view text, BundleScheme scheme,
                                                                 std::string& why)
{
    const std::optional<std::array<std::uint32_t, 5>> values = Numbers<5>(text);
    if (!values)
    {
        why = "not five decimal numbers \"<block length>,<multiplier>,<addend>,<modulus>,<offset>\"";
        return std::nullopt;
    }
    scheme.blockLength = (*values)[0];
    scheme.multiplier = (*values)[1];
    scheme.addend = (*values)[2];
    scheme.modulus = (*values)[3];
    scheme.offset = (*values)[4];
    if (!scheme.Valid())
    {
        why = "the block length and the modulus must be above 0, the multiplier, addend and modulus below 2^31";
        return std::nullopt;
    }
    return scheme;
}

std::optional<std::uint32_t> BundleSchemeSettings::ParseKey(std::string_view text, std::string& why)
{
    const std::optional<std::array<std::uint32_t, 1>> value = Numbers<1>(text);
    if (!value)
    {
        why = "not one decimal 32-bit number";
        return std::nullopt;
    }
    return (*value)[0];
}

BundleScheme BundleSchemeSettings::Read(const engine::StoredSettings& settings)
{
    BundleScheme scheme = settings
                              .ReadSetting(SchemeSetting, [](std::string_view text, std::string& why)
                                           { return ParseConstants(text, BundleScheme{}, why); })
                              .value_or(BundleScheme{});
    // The scheme still has the default key at this point, so either setting may be absent without
    // affecting the other.
    scheme.key = settings.ReadSetting(KeySetting, &ParseKey).value_or(BundleScheme{}.key);
    return scheme;
}

} // namespace client
