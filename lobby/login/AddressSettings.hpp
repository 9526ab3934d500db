#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{
class StoredSettings;
}

namespace client
{

// Where the login and game servers are: stored "LoginServerHost" (a text, default "127.0.0.1"), "LoginPort"
// (10105) and "GamePort" (10300). The application reads them once at start-up. Main thread.
struct AddressSettings
{
    static constexpr std::string_view HostKey = "LoginServerHost";
    static constexpr std::string_view LoginPortKey = "LoginPort";
    static constexpr std::string_view GamePortKey = "GamePort";

    std::string LoginServerHost = "127.0.0.1";
    std::uint16_t LoginPort = 10105;
    std::uint16_t GamePort = 10300;

    // "host:port" of each server.
    std::string LoginAddress() const;
    std::string GameAddress() const;

    // The stored values; a missing key keeps its default, a bad one (a host that is no text or is blank, a port
    // that is no integer from 1 to 65535) writes one error line naming the key and keeps the default.
    static AddressSettings Read(const engine::StoredSettings& settings);
    // The settings in use (the defaults until Load).
    static AddressSettings& Current();
    static void Load(const engine::StoredSettings& settings);
};

} // namespace client
