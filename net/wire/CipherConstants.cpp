#include "net/wire/CipherConstants.hpp"

#include <atomic>
#include <charconv>

#include <fmt/format.h>

#include "platform/engine/StoredSettings.hpp"

namespace kest::network
{
namespace
{

bool ParseOne(std::string_view& text, std::uint32_t& value, bool last)
{
    const std::size_t comma = text.find(',');
    if (last != (comma == std::string_view::npos))
    {
        return false;
    }
    const std::string_view piece = last ? text : text.substr(0, comma);
    if (piece.empty())
    {
        return false;
    }
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value, 10);
    if (ec != std::errc() || end != piece.data() + piece.size())
    {
        return false;
    }
    text = last ? std::string_view() : text.substr(comma + 1);
    return true;
}

CipherConstants DefaultConstants()
{
    return *CipherConstants::Parse(CipherConstants::DefaultSettingText);
}

struct Installed
{
    std::atomic<std::uint32_t> multiplier;
    std::atomic<std::uint32_t> addend;
    std::atomic<std::uint32_t> sentinel;
};

Installed& TheInstalled()
{
    static Installed s_installed = []
    {
        const CipherConstants d = DefaultConstants();
        return Installed{{d.Multiplier}, {d.Addend}, {d.ResetSentinel}};
    }();
    return s_installed;
}

} // namespace

std::optional<CipherConstants> CipherConstants::Parse(std::string_view text)
{
    CipherConstants out;
    if (text.size() > 64 || !ParseOne(text, out.Multiplier, false) || !ParseOne(text, out.Addend, false) ||
        !ParseOne(text, out.ResetSentinel, true) || out.Multiplier == 0)
    {
        return std::nullopt;
    }
    return out;
}

std::string CipherConstants::ToSettingText() const
{
    return fmt::format("{},{},{}", Multiplier, Addend, ResetSentinel);
}

CipherConstants CipherConstants::FromSettings(const engine::StoredSettings& settings)
{
    const std::optional<CipherConstants> stored = settings.ReadSetting(SettingKey,
                                                                       [](std::string_view text, std::string& why)
                                                                       {
                                                                           std::optional<CipherConstants> parsed =
                                                                               Parse(text);
                                                                           if (!parsed)
                                                                           {
                                                                               why = MalformedWhy;
                                                                           }
                                                                           return parsed;
                                                                       });
    return stored.value_or(DefaultConstants());
}

CipherConstants CipherConstants::Current()
{
    const Installed& installed = TheInstalled();
    return CipherConstants{installed.multiplier.load(), installed.addend.load(), installed.sentinel.load()};
}

void CipherConstants::Install(const CipherConstants& constants)
{
    Installed& installed = TheInstalled();
    installed.multiplier.store(constants.Multiplier);
    installed.addend.store(constants.Addend);
    installed.sentinel.store(constants.ResetSentinel);
}

} // namespace kest::network
