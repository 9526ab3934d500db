/*
 * Builds the match connection with its address and name; the three types registered here are kept
 * apart from ordinary messages for typed waits.
 */
#include "net/messaging/PvpMessenger.hpp"

#include "net/proto/MatchMessages.hpp"

namespace kest::messenger
{

PvpMessenger::PvpMessenger(std::string_view address, network::IOService& service) : LongConnMessenger(address, service)
{
    Address(address);
    Name("PVP");
    RegisterSpecialType<proto::GameJoinACK>();
    RegisterSpecialType<proto::GameLoadProgressACK>();
    RegisterSpecialType<proto::GameLoadCompletedACK>();
}

} // namespace kest::messenger
