/*
 * Checks how replies find their way to whoever waits for them: a pending call, a request's
 * callback or a registered listener. Most cases feed messages in directly through ProcessMsg or
 * the messenger's PushMessage and move a fake request clock, so no network is involved; the last
 * one sends a request to a loopback peer through the world's own message system. Each test ends
 * with a pool balance check, so a message that is not given back fails the test even when its
 * routing was right.
 */
#include "net/messaging/classic/MessageSystem.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/Task.hpp"
#include "net/messaging/RoutingErrors.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/TcpTestPeer.hpp"
#include "tests/support/TestMessages.hpp"

namespace
{

using client::PoolPtr;
using kest::MessageAck;
using kest::MessageAckOf;
using kest::MessageErrorCode;
using kest::MessageSystem;
using kest::proto::ChangeNameACK;
using kest::proto::ChangeNameREQ;
using kest::proto::IProtoMessage;
using kest::proto::ProtocolObject;

// The reply comes from the pool, so the balance check in TearDown covers it.
PoolPtr<IProtoMessage> NameReply(const char* name)
{
    auto ack = ProtocolObject::New<ChangeNameACK>();
    ack->Name = name;
    return ack;
}

PoolPtr<IProtoMessage> NameRequest(const char* name)
{
    auto req = ProtocolObject::New<ChangeNameREQ>();
    req->Name = name;
    return req;
}

class MessageSystemTest : public ::testing::Test
{
protected:
    // The clock and the main-thread queue are in place before the system is initialized.
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        kest::RequestClock::SetClock(&clock);
        engine::SyncContext::SetCurrent(&queue);
        system.OnInitialize();
    }
    // The tables' callbacks refer to the test bodies' locals: they are dropped, never called, here.
    void TearDown() override
    {
        // Work posted to the queue is run while the queue is still the current context and the
        // system still exists. The balance comes last, when the messenger has stopped and the
        // queue is empty.
        system.Messenger().Stop();
        queue.Drain();
        engine::SyncContext::SetCurrent(nullptr);
        kest::RequestClock::SetClock(nullptr);
        EXPECT_TRUE(balance.Balanced()) << balance.Differences();
    }

    // Declared first, so it is set up before the other members. The system is declared last and
    // therefore destroyed before the queue and the clock.
    const testing_support::PoolBalance balance;
    testing_support::LogCapture log;
    engine::FakeClock clock{0};
    engine::MainThreadQueue queue;
    MessageSystem system;
};

// A listener and a call wait for the same reply type. The first reply goes to the call alone, and
// the second reaches the listener because the call is used up.
TEST_F(MessageSystemTest, ReplyCompletesThePendingCallBeforeAnyListener)
{
    std::vector<MessageErrorCode> heard;
    system.RegisterMsg<ChangeNameACK>([&heard](const MessageAck& ack) { heard.push_back(ack.ErrorCode()); });
    std::shared_ptr<kest::RpcCallCall<ChangeNameACK>> call = system.RpcRequest<ChangeNameACK>(NameRequest("a"));
    system.ProcessMsg(NameReply("one"));
    ASSERT_TRUE(call->IsCompleted());
    EXPECT_EQ(call->Result().Msg()->Name, "one");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(system.PendingCalls(), 0U);
    // The next one has no call waiting: the listener hears it.
    system.ProcessMsg(NameReply("two"));
    EXPECT_EQ(heard, std::vector<MessageErrorCode>{MessageErrorCode::Ok});
}

// Requests made at 0 ms are still pending at 19000 and have timed out at 21000. The repeated
// request starts at 21000, so it is the sweep at 42000, another 21000 ms later, that ends it.
TEST_F(MessageSystemTest, RequestsTimeOutOnceAndTheirIdCanBeRequestedAgain)
{
    int calls = 0;
    std::vector<MessageErrorCode> got;
    // Declared before it is assigned because the lambda passes the function itself to Request
    // again.
    std::function<void(const MessageAckOf<ChangeNameACK>&)> callback;
    callback = [&](const MessageAckOf<ChangeNameACK>& ack)
    {
        got.push_back(ack.ErrorCode());
        if (++calls == 1)
        {
            // From its own callback, during the sweep.
            system.Request<ChangeNameACK>(NameRequest("again"), callback);
        }
    };
    system.Request<ChangeNameACK>(NameRequest("first"), callback);
    EXPECT_THROW(system.Request<ChangeNameACK>(NameRequest("dup"), callback), mox::DuplicateKey);
    // The same id is accepted here although a request for it is pending: requests and calls are
    // kept apart, and duplicates are refused within each kind.
    auto call = system.RpcRequest<ChangeNameACK>(NameRequest("call"));
    EXPECT_THROW(system.RpcRequest<ChangeNameACK>(NameRequest("dup")), mox::DuplicateKey);
    clock.Set(19000);
    system.OnUpdate(0.0f);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(call->IsCompleted());
    clock.Set(21000);
    system.OnUpdate(0.0f);
    EXPECT_EQ(got, std::vector<MessageErrorCode>{MessageErrorCode::Timeout});
    EXPECT_EQ(call->Result().ErrorCode(), MessageErrorCode::Timeout);
    EXPECT_EQ(system.PendingRequests(), 1U); // the one made again
    EXPECT_EQ(system.PendingCalls(), 0U);
    // The clock has not moved, so the request made during the last sweep has an age of zero and
    // stays.
    system.OnUpdate(0.0f);
    EXPECT_EQ(got.size(), 1U);
    clock.Set(42000);
    system.OnUpdate(0.0f);
    EXPECT_EQ(got, (std::vector<MessageErrorCode>{MessageErrorCode::Timeout, MessageErrorCode::Timeout}));
    // The second timeout brings the counter to 2, so the callback asks no further.
    EXPECT_EQ(system.PendingRequests(), 0U);
}

// Unlike a normal reply, which a waiting call keeps from the listeners, Stop reaches the call, the
// request and both listeners, although call and listeners share one message id.
TEST_F(MessageSystemTest, StopEndsEverythingAndEveryListenerHearsIt)
{
    std::vector<std::string> heard;
    // Each listener adds its letter and the numeric code, so "a3" followed by "b3" shows the Stop
    // code and the order of registration.
    system.RegisterMsg<ChangeNameACK>([&heard](const MessageAck& ack)
                                      { heard.push_back("a" + std::to_string(static_cast<int>(ack.ErrorCode()))); });
    system.RegisterMsg<ChangeNameACK>([&heard](const MessageAck& ack)
                                      { heard.push_back("b" + std::to_string(static_cast<int>(ack.ErrorCode()))); });
    std::optional<MessageErrorCode> requestCode;
    system.Request<kest::proto::EnterGameACK>(ProtocolObject::New<kest::proto::EnterGameREQ>(),
                                              [&](const MessageAckOf<kest::proto::EnterGameACK>& ack)
                                              { requestCode = ack.ErrorCode(); });
    auto call = system.RpcRequest<ChangeNameACK>(NameRequest("c"));
    system.Stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b3"}));
    EXPECT_EQ(requestCode, MessageErrorCode::Stop);
    EXPECT_EQ(call->Result().ErrorCode(), MessageErrorCode::Stop);
    // None of the counts can be negative, so a sum of zero means that each of the three tables is
    // empty.
    EXPECT_EQ(system.PendingCalls() + system.PendingRequests() + system.ListenerIds(), 0U);
}

TEST_F(MessageSystemTest, RoutingByEndpoint)
{
    auto verify = ProtocolObject::New<kest::proto::VerifyREQ>();
    // A try block instead of EXPECT_THROW, because the error's text is compared too.
    try
    {
        system.GetMessenger(*verify);
        ADD_FAILURE() << "a Login message has no connection here";
    }
    catch (const kest::messenger::NoSocketError& error)
    {
        // The manager's error and text.
        EXPECT_EQ(error.what(), kest::messenger::NoSocketText);
    }
    // A request whose routing raises keeps its entry until it times out.
    EXPECT_THROW(system.Request<kest::proto::VerifyACK>(std::move(verify), [](const auto&) {}),
                 kest::messenger::NoSocketError);
    EXPECT_EQ(system.PendingRequests(), 1U);

    // A message type without a known direction is handled more softly than one without a
    // connection: a null messenger and a log line, no exception.
    const testing_support::TestEmpty unregistered;
    EXPECT_EQ(system.GetMessenger(unregistered), nullptr);
    EXPECT_TRUE(log.Contains("消息没有找到目标端！协议里没写MsgDir？ "));
    // Compares addresses: the request must be routed to the system's own messenger, not to some
    // other one.
    EXPECT_EQ(system.GetMessenger(*NameRequest("x")), &system.Messenger());
}

TEST_F(MessageSystemTest, OneMessagePerUpdateAndUnmatchedOnesAreReleased)
{
    std::vector<std::string> names;
    system.RegisterMsg<ChangeNameACK>([&names](const MessageAck& ack)
                                      { names.push_back(static_cast<ChangeNameACK*>(ack.Msg())->Name); });
    // Three messages wait in the messenger and each update takes one: "1", then "2", then the
    // ping. The ping has no listener and leaves the names alone; the balance in TearDown shows
    // that it went back to the pool.
    system.Messenger().PushMessage(NameReply("1"));
    system.Messenger().PushMessage(NameReply("2"));
    system.Messenger().PushMessage(kest::proto::StableProto::New<kest::proto::PingACK>()); // nobody waits
    system.OnUpdate(0.0f);
    EXPECT_EQ(names, std::vector<std::string>{"1"});
    system.OnUpdate(0.0f);
    system.OnUpdate(0.0f);
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2"}));
}

TEST_F(MessageSystemTest, KeptAcksHoldTheirMessageUntilDropped)
{
    std::vector<MessageAck> kept;
    // Copies the ack out of the callback, so it outlives ProcessMsg.
    system.RegisterMsg<ChangeNameACK>([&kept](const MessageAck& ack) { kept.push_back(ack); });
    system.ProcessMsg(NameReply("held"));
    ASSERT_EQ(kept.size(), 1U);
    // Out of balance on purpose: the kept copy still holds the message, which is why its name can
    // be read next.
    EXPECT_FALSE(balance.Balanced());
    EXPECT_EQ(static_cast<ChangeNameACK*>(kept[0].Msg())->Name, "held");
    kept.clear();
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

// A coroutine asks the world's message system over loopback; the plain peer answers.
TEST_F(MessageSystemTest, RpcRequestOverLoopback)
{
    testing_support::TcpTestPeer peer(kest::network::CipherConstants::Current());
    testing_support::TcpTestPeer::Options options;
    options.Plain = true;
    // Returning null leaves a packet unanswered, so the peer replies to the name request and to
    // nothing else.
    options.Answer = [](const testing_support::TcpTestPeer::Packet& packet) -> std::unique_ptr<IProtoMessage>
    {
        if (packet.Id != ChangeNameREQ::kMessageID)
        {
            return nullptr;
        }
        auto ack = std::make_unique<ChangeNameACK>();
        ack->Name = "granted";
        ack->Code = kest::proto::ErrCode::Common_OK;
        return ack;
    };
    peer.Configure(options);

    // The world is shared by the whole process, so the test starts from a fresh one and resets it
    // again at the end. The fixture's own system plays no part here.
    mox::core::MoxWorld::ResetForTests();
    MessageSystem& world = mox::core::MoxWorld::GetSystem<MessageSystem>();
    world.Messenger().Name("Game");
    world.Messenger().Address(peer.Address());
    world.Messenger().Start();
    ASSERT_TRUE(wire_tests::WaitFor([&] { return world.Messenger().IsConnected(); }));

    std::optional<MessageAckOf<ChangeNameACK>> got;
    // Captureless: the system and the result slot are parameters, so the coroutine does not depend
    // on the lambda object's lifetime.
    auto ask = [](MessageSystem& to, std::optional<MessageAckOf<ChangeNameACK>>& out) -> client::Task<>
    { out = co_await to.RpcRequest<ChangeNameACK>(NameRequest("me")); };
    client::Task<> task = ask(world, got);
    const bool done = wire_tests::WaitFor(
        [&]
        {
            // The update lets the world's system take in the reply; the drain runs what was posted
            // to the fixture's queue, which SetUp made the current context. The request clock
            // stays at 0, so the call cannot time out meanwhile.
            mox::core::MoxWorld::Update(0.016f);
            queue.Drain();
            return task.IsCompleted();
        });
    ASSERT_TRUE(done);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ErrorCode(), MessageErrorCode::Ok);
    EXPECT_EQ(got->Msg()->Name, "granted");
    // The result holds the pooled reply and has to let go of it before the balance check.
    got.reset();
    world.Stop();
    world.Messenger().Stop();
    mox::core::MoxWorld::DestroySystem<MessageSystem>();
    mox::core::MoxWorld::ResetForTests();
}

} // namespace
