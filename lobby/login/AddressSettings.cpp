/*
 * Reads the server addresses from the stored settings into one shared object and formats them as
 * "host:port". Read starts from a default object and replaces only values that pass their check,
 * so one bad value does not affect the others. Load replaces the whole shared object, which also
 * returns keys no longer stored to their defaults.
 */
#include "lobby/login/AddressSettings.hpp"

#include <optional>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/Text.hpp"

namespace client
{
namespace
{
std::uint16_t ReadPort(const engine::StoredSettings& settings, std::string_view key, std::uint16_t fallback)
{
    if (!settings.HasKey(key))
    {
        return fallback;
    }
    // The range is checked on 64 bits before narrowing, since 65536 would wrap to port 0. The
    // default of -1 lies outside the range too.
    const std::int64_t value = settings.GetInt64(key, -1);
    if (value < 1 || value > 65535)
    {
        engine::Log::Error(fmt::format("AddressSettings: {} is not a port from 1 to 65535; using {}", key, fallback));
        return fallback;
    }
    return static_cast<std::uint16_t>(value);
}
} // namespace

std::string AddressSettings::LoginAddress() const
{
    return fmt::format("{}:{}", LoginServerHost, LoginPort);
}

std::string AddressSettings::GameAddress() const
{
    return fmt::format("{}:{}", LoginServerHost, GamePort);
}

AddressSettings AddressSettings::Read(const engine::StoredSettings& settings)
{
    AddressSettings read;
    if (settings.HasKey(HostKey))
    {
        const std::optional<std::string> host = settings.FindString(HostKey);
        // The host is stored untrimmed, so a blank anywhere in it, even at the end, refuses it.
        if (!host || engine::Trim(*host).empty() || host->find_first_of(" \t\r\n|") != std::string::npos)
        {
            engine::Log::Error(
                fmt::format("AddressSettings: {} is not a host name; using {}", HostKey, read.LoginServerHost));
        }
        else
        {
            read.LoginServerHost = *host;
        }
    }
    read.LoginPort = ReadPort(settings, LoginPortKey, read.LoginPort);
    read.GamePort = ReadPort(settings, GamePortKey, read.GamePort);
    return read;
}

AddressSettings& AddressSettings::Current()
{
    static AddressSettings current;
    return current;
}

void AddressSettings::Load(const engine::StoredSettings& settings)
{
    Current() = Read(settings);
}

} // namespace client
