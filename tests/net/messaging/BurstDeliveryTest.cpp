/*
 * Measures how a long connection hands a large backlog to its handlers: five messages per update,
 * in order, none lost or repeated. The peer sends the whole burst first and the test waits until
 * it is queued; only then does it call Update, so network timing cannot affect the counts. Results
 * are collected in file-level variables, which SetUp resets for each burst size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "net/messaging/LongConnMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/TcpStream.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace
{
using kest::messenger::MessengerClocks;
using kest::messenger::MessengerManager;
using kest::network::MsgFunc;
using kest::network::MsgFuncClassAttribute;
using kest::network::MsgFuncTable;
using kest::proto::CoinNotifyACK;
using testing_support::TcpTestPeer;

// The handler is a static function and has no object to keep results in. Starting at -1 makes 0
// the first coin expected.
std::int64_t s_delivered = 0;
std::int64_t s_lastCoin = -1;
bool s_inOrder = true;

struct BurstHandlers
{
    static void OnCoin(CoinNotifyACK* msg)
    {
        // Once false it stays false, while the last coin still moves on; a single gap or repeat is
        // therefore remembered to the end.
        s_inOrder = s_inOrder && msg->Coin == s_lastCoin + 1;
        s_lastCoin = msg->Coin;
        ++s_delivered;
    }
};

// A long connection that can tell how many packets its receive chain has queued and not yet decoded.
class CountingMessenger final : public kest::messenger::LongConnMessenger
{
public:
    // Takes the queue's own guard, since packets may be added while the test is counting.
    std::size_t QueuedPackets() const
    {
        std::lock_guard lock(Core()->bufferQueueGuard);
        return Core()->bufferQueue.size();
    }
};

class BurstDeliveryTest : public ::testing::TestWithParam<std::int64_t>
{
protected:
    void SetUp() override
    {
        s_delivered = 0;
        s_lastCoin = -1;
        s_inOrder = true;
        MsgFuncClassAttribute::SetModules({&table});
        MessengerClocks::SetRealClock(&real);
        scenes.SetPlaying(false);
        manager = scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
    }
    // The handler table and the clock are members of this fixture and are registered by pointer,
    // so both are unregistered before they are destroyed, and after their users have stopped.
    void TearDown() override
    {
        manager->StopAll();
        messenger.Stop();
        MessengerClocks::SetRealClock(nullptr);
        MsgFuncClassAttribute::SetModules({});
    }

    MsgFuncTable table = {MsgFunc<&BurstHandlers::OnCoin, CoinNotifyACK>("Tests.Burst", "OnCoin")};
    testing_support::LogCapture log;
    engine::FakeClock real{100000};
    // Neither this nor the fake real clock is moved by the test, so time stands still and limits
    // measured by them cannot run out.
    std::uint64_t gameMs = 1000;
    TcpTestPeer peer{kest::network::CipherConstants::Current()};
    CountingMessenger messenger;
    engine::SceneManager scenes;
    MessengerManager* manager = nullptr;
};

// With the whole burst queued, each update hands exactly five messages to the handler, in order.
TEST_P(BurstDeliveryTest, EachUpdateDeliversFive)
{
    const std::int64_t count = GetParam();
    messenger.Address(peer.Address());
    bool ready = false;
    manager->StartCoroutine(messenger.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(wire_tests::WaitFor(
        [&]
        {
            scenes.BeginFrame(gameMs);
            scenes.RunUpdate();
            scenes.RunEndOfFrame();
            return ready;
        }));
    ASSERT_TRUE(peer.WaitReady());

    // Sized once and not resized afterwards, so the pointers gathered below stay valid.
    std::vector<CoinNotifyACK> burst(static_cast<std::size_t>(count));
    std::vector<const kest::proto::IProtoMessage*> msgs;
    for (std::size_t i = 0; i < burst.size(); ++i)
    {
        burst[i].Coin = static_cast<std::int64_t>(i);
        msgs.push_back(&burst[i]);
    }
    peer.SendCoalesced(msgs);
    // No update runs during this wait, so nothing is taken from the queue until the entire burst
    // is in it.
    ASSERT_TRUE(wire_tests::WaitFor([&] { return messenger.QueuedPackets() == burst.size(); },
                                    std::chrono::milliseconds(5000)));

    std::int64_t updates = 0;
    // The bound on updates ends the loop even if nothing is delivered.
    while (s_delivered < count && updates <= count)
    {
        messenger.Update();
        ++updates;
        // For a burst of 10 this expects 5, then 10. The min covers a last update with fewer than
        // five left.
        ASSERT_EQ(s_delivered, std::min(count, updates * 5)) << updates;
    }
    // Division rounded up: 10 messages take 2 updates, 100 take 20 and 1000 take 200.
    EXPECT_EQ(updates, (count + 4) / 5);
    EXPECT_TRUE(s_inOrder);
    EXPECT_EQ(s_lastCoin, count - 1);
    // One update more, with the queue empty, must not deliver anything again.
    messenger.Update();
    EXPECT_EQ(s_delivered, count);
}

INSTANTIATE_TEST_SUITE_P(Bursts, BurstDeliveryTest, ::testing::Values(10, 100, 1000));

} // namespace
