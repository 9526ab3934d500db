#include "net/messaging/LoginMessenger.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/Random.hpp"

namespace kest::messenger
{
namespace
{
// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::uint64_t UnixEpochTicks = 621355968000000000ULL;

std::uint64_t LocalTicks()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::int64_t offsetNs = static_cast<std::int64_t>(local.tm_gmtoff) * 1000000000LL;
    return UnixEpochTicks + static_cast<std::uint64_t>((since + offsetNs) / 100);
}
} // namespace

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
    engine::Random::InitState(static_cast<std::uint32_t>(LocalTicks()));
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(candidates.size(), INT32_MAX));
    return std::string(candidates[static_cast<std::size_t>(engine::Random::Range(0, count))]);
}

} // namespace kest::messenger
