/*
 * Sets up a short connection to one address drawn from a list. The constructor first passes the
 * whole list to the base class, then replaces it with RandomPick's choice.
 */
#include "net/messaging/LoginMessenger.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/WallClock.hpp"

namespace kest::messenger
{
LoginMessenger::LoginMessenger(std::string_view address, std::function<void()> action, network::IOService& service)
    : ShortConnMessenger(address, service), mAction(std::move(action))
{
    Name("Login");
    Address(RandomPick(address));
    RegisterSpecialType<proto::VerifyACK>();
}

std::string LoginMessenger::RandomPick(std::string_view address)
{
    std::vector<std::string_view> candidates;
    std::size_t begin = 0;
    // For "a:1|b:2" the first bar is at 3, giving "a:1"; the search resumes at 4, finds no bar and
    // takes the rest, "b:2". The list therefore has at least one entry, even for an empty address.
    for (;;)
    {
        const std::size_t bar = address.find('|', begin);
        candidates.push_back(
            address.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
        if (bar == std::string_view::npos)
        {
            break;
        }
        begin = bar + 1;
    }
    engine::Random::InitState(static_cast<std::uint32_t>(engine::WallClock::LocalTicks()));
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(candidates.size(), INT32_MAX));
    return std::string(candidates[static_cast<std::size_t>(engine::Random::Range(0, count))]);
}

} // namespace kest::messenger
