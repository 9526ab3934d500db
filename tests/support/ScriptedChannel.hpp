#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "match/sync/ILocalFrameChannel.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IChannel.hpp"

namespace testing_support
{

// A message channel for tests: Receive hands out the messages it was fed, oldest first, after running OnReceive
// (a test moves its fake stopwatch there); Send keeps every message sent. Pending frame messages give their
// frames back when the channel goes. Main thread.
template <class Interface>
class ScriptedChannelOf : public Interface
{
public:
    using Message = client::PoolPtr<kest::proto::IProtoMessage>;

    ScriptedChannelOf() = default;
    ScriptedChannelOf(const ScriptedChannelOf&) = delete;
    ScriptedChannelOf& operator=(const ScriptedChannelOf&) = delete;
    ~ScriptedChannelOf() override { ClearPending(); }

    void Feed(Message msg) { m_pending.push_back(std::move(msg)); }
    template <class T>
    void Feed(client::PoolPtr<T> msg)
    {
        Feed(Message(msg.release()));
    }
    std::size_t Pending() const { return m_pending.size(); }
    // Drops what was fed and not received, frames included.
    void ClearPending()
    {
        for (Message& msg : m_pending)
        {
            if (auto* frames = dynamic_cast<kest::proto::FrameDataACK*>(msg.get()))
            {
                frames->ReleaseFrames();
            }
        }
        m_pending.clear();
    }

    // Runs before every Receive.
    std::function<void()> OnReceive;
    std::size_t ReceiveCalls() const { return m_receiveCalls; }

    const std::vector<Message>& Sent() const { return m_sent; }
    // The sent messages of type T, in order.
    template <class T>
    std::vector<const T*> SentOf() const
    {
        std::vector<const T*> found;
        for (const Message& msg : m_sent)
        {
            if (const auto* typed = dynamic_cast<const T*>(msg.get()))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    void ClearSent() { m_sent.clear(); }

    void Send(Message msg) override
    {
        if (msg != nullptr)
        {
            m_sent.push_back(std::move(msg));
        }
    }

    Message Receive() override
    {
        ++m_receiveCalls;
        if (OnReceive)
        {
            OnReceive();
        }
        if (m_pending.empty())
        {
            return nullptr;
        }
        Message msg = std::move(m_pending.front());
        m_pending.pop_front();
        return msg;
    }

private:
    std::deque<Message> m_pending;
    std::vector<Message> m_sent;
    std::size_t m_receiveCalls = 0;
};

// A channel of the network kind.
using ScriptedChannel = ScriptedChannelOf<kest::network::IChannel>;

// A channel of the local kind: it also records the ticks and the server frame the frame manager gives it.
class ScriptedLocalChannel final : public ScriptedChannelOf<client::ILocalFrameChannel>
{
public:
    void Tick(float elapse) override { Ticks.push_back(elapse); }
    void SetServerFrame(std::int32_t frame) override { ServerFrame = frame; }

    std::vector<float> Ticks;
    std::int32_t ServerFrame = 0;
};

} // namespace testing_support
