#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "net/messaging/ShortConnMessenger.hpp"

namespace kest::messenger
{

// The short connection to the login server, one per login attempt (make it with std::make_shared). The address
// may list several "host:port" joined by "|"; one is picked at random. VerifyACK waits apart for the request.
class LoginMessenger : public ShortConnMessenger
{
    MOX_TYPE_NAME(LoginMessenger, "Kest.Messenger.LoginMessenger")
public:
    LoginMessenger(std::string_view address, std::function<void()> action,
                   network::IOService& service = network::IOService::Shared());

    // One of the "|"-separated candidates, drawn from the engine's shared generator (engine::Random) after
    // seeding it with the low 32 bits of the local time in ticks (100 ns since 0001-01-01), which reseeds it for
    // every other user too; an address without "|" comes back unchanged.
    static std::string RandomPick(std::string_view address);

    std::string_view FullTypeName() const override { return mox::TypeName<LoginMessenger>::Full; }

    // Stored; nothing calls it.
    std::function<void()> mAction;
};

} // namespace kest::messenger
