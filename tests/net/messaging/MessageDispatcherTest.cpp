/*
 * Checks how ACK handlers are collected from tables and then called with incoming messages. A test
 * builds a MsgFuncTable, puts its address in the static module list, lets the dispatcher read that
 * list in RegisterHandler, and passes pooled messages to InvokeHandler. The handlers are static
 * functions without state of their own, so they report through two file-wide counters, while a
 * pool balance shows whether the messages were given back. The message metadata has to be filled
 * before registration, which is why SetUp does it for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "match/flow/MatchHandlers.hpp"
#include "net/messaging/MessageDispatcher.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginSession.hpp"
#include "tests/support/PoolBalance.hpp"

namespace
{
using kest::network::MessageDispatcher;
using kest::network::MsgFunc;
using kest::network::MsgFuncClassAttribute;
using kest::network::MsgFuncTable;
using kest::proto::CoinNotifyACK;
using kest::proto::IProtoMessage;

int s_calls = 0;
int s_keepCalls = 0;

struct Handlers
{
    // Leaves the message alone: it is registered with true, and the dispatcher then gives the
    // message back. Keep is registered with false and has to call Release itself.
    static void First(CoinNotifyACK*) { ++s_calls; }
    static void Keep(CoinNotifyACK* msg)
    {
        ++s_keepCalls;
        msg->Release();
    }
    static void Any(IProtoMessage*) { ++s_calls; }
    // This and the next two each break one part of the required shape: not static, a second
    // parameter, a return value. MsgFunc still compiles with them, so the refusal comes from
    // RegisterHandler at run time.
    void Instance(CoinNotifyACK*) {}
    static void Two(CoinNotifyACK*, int) {}
    static int Returns(CoinNotifyACK*) { return 0; }
};

// Has no message metadata, so a handler listed for it ends up under ID 0 with an empty name.
struct NotRegistered
{
};

class MessageDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        s_calls = 0;
        s_keepCalls = 0;
    }
    // The module list is static and holds addresses of tables, many of them locals of a test body,
    // so it must not carry over into the next test.
    void TearDown() override { MsgFuncClassAttribute::SetModules({}); }

    void RegisterOnly(const MsgFuncTable& table)
    {
        MsgFuncClassAttribute::SetModules({&table});
        dispatcher.RegisterHandler();
    }

    testing_support::LogCapture log;
    MessageDispatcher dispatcher;
};

TEST_F(MessageDispatcherTest, MalformedHandlersStopRegistrationWithTheirText)
{
    const std::string tail = ": handler must be static void Method(IProtoMessage-derived-message-or-IProtoMessage).";
    struct Case
    {
        MsgFuncTable table;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({{MsgFunc<&Handlers::Instance, CoinNotifyACK>("T.Handlers", "Instance")},
                     "Invalid ACK handler T.Handlers.Instance" + tail});
    cases.push_back(
        {{MsgFunc<&Handlers::Two, CoinNotifyACK>("T.Handlers", "Two")}, "Invalid ACK handler T.Handlers.Two" + tail});
    cases.push_back({{MsgFunc<&Handlers::Returns, CoinNotifyACK>("T.Handlers", "Returns")},
                     "Invalid ACK handler T.Handlers.Returns" + tail});
    // Both signatures are valid here. The clash is two handlers for one message with the last
    // argument left out in both, and the text names the second one, Any.
    cases.push_back({{MsgFunc<&Handlers::First, CoinNotifyACK>("T.Handlers", "First"),
                      MsgFunc<&Handlers::Any, CoinNotifyACK>("T.Handlers", "Any")},
                     "Duplicate ACK handler for message ID 44593: T.Handlers.Any"});
    for (const Case& c : cases)
    {
        // The address stays valid because the vector is complete before this loop; adding a case
        // inside it could move the tables.
        MsgFuncClassAttribute::SetModules({&c.table});
        try
        {
            dispatcher.RegisterHandler();
            ADD_FAILURE() << "no error for " << c.text;
        }
        catch (const mox::InvalidOperation& error)
        {
            EXPECT_EQ(error.what(), c.text);
        }
    }
}

TEST_F(MessageDispatcherTest, UnregisteredClassIsRegisteredUnderZero)
{
    // Any takes the base IProtoMessage, so its signature passes for a class that is no message at
    // all. The empty name shows as two spaces in the log line below.
    const MsgFuncTable table = {MsgFunc<&Handlers::Any, NotRegistered>("T.Handlers", "Any")};
    RegisterOnly(table);
    EXPECT_TRUE(dispatcher.HasHandler(0));
    EXPECT_TRUE(log.Contains("[ACK Registry] Registered  -> T.Handlers.Any"));
}

TEST_F(MessageDispatcherTest, OneHandlerPerTableAndTheFirstTableIsCalled)
{
    // Both handle CoinNotifyACK, yet this is no duplicate because their last arguments differ. The
    // one marked true is called and the other is passed over.
    const MsgFuncTable table = {MsgFunc<&Handlers::First, CoinNotifyACK>("T.Handlers", "First", true),
                                MsgFunc<&Handlers::Keep, CoinNotifyACK>("T.Handlers", "Keep", false)};
    RegisterOnly(table);
    const testing_support::PoolBalance balance;
    dispatcher.InvokeHandler(kest::proto::ProtocolObject::New<CoinNotifyACK>());
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(s_keepCalls, 0);
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

TEST_F(MessageDispatcherTest, KeepingHandlerOwnsTheMessageAndUnhandledIsReleased)
{
    const MsgFuncTable table = {MsgFunc<&Handlers::Keep, CoinNotifyACK>("T.Handlers", "Keep", false)};
    RegisterOnly(table);
    const testing_support::PoolBalance balance;
    dispatcher.InvokeHandler(kest::proto::ProtocolObject::New<CoinNotifyACK>());
    // Nothing handles LoginACK, so the dispatcher has to release it, or the balance below would be
    // off. The null that follows must cause neither a call nor an exception.
    dispatcher.InvokeHandler(kest::proto::ProtocolObject::New<kest::proto::LoginACK>());
    dispatcher.InvokeHandler(nullptr);
    EXPECT_EQ(s_keepCalls, 1);
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

TEST_F(MessageDispatcherTest, NullTableOrCallbackNamesAction)
{
    try
    {
        // The callback is valid, so the exception is caused by the null table; the call further
        // down has an empty callback instead.
        MsgFuncClassAttribute::EnumerateMethods(nullptr, [](const auto&, const auto&) {});
        ADD_FAILURE();
    }
    catch (const kest::network::ArgumentNull& error)
    {
        EXPECT_NE(std::string(error.what()).find("'action'"), std::string::npos);
    }
    EXPECT_THROW(MsgFuncClassAttribute::EnumerateMethods(MsgFuncClassAttribute::Callback{}),
                 kest::network::ArgumentNull);
}

TEST_F(MessageDispatcherTest, ClientTablesRegisterNineHandlersInOrder)
{
    MsgFuncClassAttribute::SetModules({&client::MatchHandlerTable(), &client::LobbyHandlerTable()});
    dispatcher.RegisterHandler();
    EXPECT_EQ(dispatcher.HandlerCount(), 9U);
    const std::vector<std::string> expected = {
        "[ACK Registry] Registered GameNotifyACK -> MatchManager.GameNotifyACK",
        "[ACK Registry] Registered ReportFSyncHashACK -> StandardGame.OnReportFSyncHashACK",
        "[ACK Registry] Registered LeaderCoinNotifyACK -> GameView.LeaderCoinNotify",
        "[ACK Registry] Registered CoinNotifyACK -> LoginController.CoinNotify",
        "[ACK Registry] Registered PVPReadyACK -> MainController.PvpReadyAck",
        "[ACK Registry] Registered SquadJoinNotifyACK -> RoomView.OnSquadJoinNotifyAck",
        "[ACK Registry] Registered SquadLeaveNotifyACK -> RoomView.OnSquadLeaveNotifyAck",
        "[ACK Registry] Registered LeaderOfflineNortifyACK -> RoomView.OnLeaderOfflineNortifyACK",
        "[ACK Registry] Registered SquadQueryInfoACK -> RoomView.OnSquadQueryInfoACK",
    };
    // Compares the complete list of Info lines, so swapped modules, a lost handler or one extra
    // Info line makes the test fail.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), expected);

    // Zeroed first, so that 12345 can only arrive through the CoinNotify handler. The balance
    // starts after this, which keeps the making of the controller out of the count.
    testing_support::SignedInController().SetCoin(0);
    const testing_support::PoolBalance balance;
    auto coin = kest::proto::ProtocolObject::New<CoinNotifyACK>();
    coin->Coin = 12345;
    dispatcher.InvokeHandler(std::move(coin));
    EXPECT_EQ(testing_support::SignedInController().Coin(), 12345);
    EXPECT_TRUE(balance.Balanced()) << balance.Differences();
}

} // namespace
