/*
 * Implements the few working parts of the older long connection: closing, dropping a message, and
 * storing ping settings.
 */
#include "net/messaging/classic/LongConnMessenger.hpp"

#include <fmt/format.h>

#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest
{

LongConnMessenger::LongConnMessenger(std::string_view address, network::IOService& service)
    : network::TcpSocket(address, service)
{
    Address(address);
}

void LongConnMessenger::Stop()
{
    network::TcpSocket::Stop();
}

void LongConnMessenger::OnClose()
{
    network::TcpSocket::OnClose();
    m_pongCount = 0;
    m_lastPingTime = 0.0f;
    m_pingCount = 0;
}

void LongConnMessenger::RecvAndProcessMessage()
{
    // The returned message is not kept, so it is released at the end of this statement.
    Receive();
}

void LongConnMessenger::ForcePingDuration(float duration, std::int32_t timeout)
{
    m_forceDuration = duration;
    m_forceTimeout = timeout;
    engine::Log::Info(fmt::format("ForcePingDuration {0} timeout {1}", duration, timeout));
}

void LongConnMessenger::ResetLastPingTime()
{
    // The clock counts milliseconds and the field holds seconds: 2500 becomes 2.5.
    m_lastPingTime = static_cast<float>(engine::SteadyClock::Instance().NowMs()) / 1000.0f;
}

engine::Routine LongConnMessenger::AsyncReconnect()
{
    co_yield nullptr;
}

} // namespace kest
