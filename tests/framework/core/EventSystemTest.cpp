/*
 * Exercises the event system that routes a numeric event id, with an optional typed payload, to
 * the handlers registered for it. The fixture fetches the system from MoxWorld, and handlers write
 * into the shared Calls() log, which the tests compare with the expected order. The first listener
 * on an id fixes its payload type; later adds, removals and broadcasts must use exactly that type
 * until the last handler is removed and the id is free again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/ScoreUpdateParam.hpp"
#include "tests/framework/core/WorldFixture.hpp"

namespace
{

using mox::events::EventHandler;
using mox::events::EventSystem;
using Strings = std::vector<std::string>;

class EventSystemTest : public core_tests::WorldFixture
{
public:
    // Public and static so that View and lambdas without a fixture pointer can write to the log
    // too.
    static void Record(const std::string& what) { Calls().push_back(what); }

protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        m_events = &mox::core::MoxWorld::GetSystem<EventSystem>();
    }
    EventSystem& Events() { return *m_events; }

private:
    EventSystem* m_events = nullptr;
};

// One handler without arguments and one taking a 64-bit integer, so the tests can put lists of
// different types on different ids.
struct View
{
    std::string name;
    void OnTimeUp() { EventSystemTest::Record(name + " timeup"); }
    void OnCoins(std::int64_t coins) { EventSystemTest::Record(name + " coins " + std::to_string(coins)); }
};

TEST_F(EventSystemTest, EachOfTheClientsEventsReachesOnlyItsOwnHandler)
{
    // Listeners are added by the named constant but broadcasts use the literal number, so a
    // constant whose value shifts is caught. Two constants with the same value would put two
    // entries in the log for one broadcast.
    const std::vector<std::pair<std::int32_t, std::int32_t>> ids = {
        {kest::Events::EVENT_ROOM_PLAYER_JOIN, 0},
        {kest::Events::EVENT_ROOM_PLAYER_LEAVE, 1},
        {kest::Events::EVENT_ROOM_LEADER_LEAVE, 2},
        {kest::Events::EVENT_ROOM_INFO, 3},
        {kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, 4},
        {kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, 5},
        {kest::Events::EVENT_GAME_TIME_UPDATE, 6},
        {kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE, 7},
        {kest::Events::EVENT_GAME_TIMEUP, 8},
        {kest::Events::EVENT_UI_COIN_UPDATE, 9},
        {kest::Events::EVENT_GAME_PVPREADY, 10},
        {kest::Events::EVENT_ON_PING, 11},
        {kest::Events::EVENT_GAME_UPDATE_LEADER_COIN, 12},
        {kest::Events::EVENT_GAME_UPDATE_LEADER_COIN_ACK, 13},
        {kest::Events::EVENT_GAME_ONLY_ONE_PLAYER, 14},
        {kest::Events::EVENT_GAME_FORCE_EXIT, 15},
    };
    // One listener per named event; a broadcast of each wire number must reach exactly that one.
    for (const auto& [constant, id] : ids)
    {
        // The capture is written as id = id because a structured binding cannot be captured by its
        // plain name before C++20.
        Events().AddEventListener(constant, EventHandler<>([id = id] { EventSystemTest::Record(std::to_string(id)); }));
    }
    for (const auto& [constant, id] : ids)
    {
        Calls().clear();
        Events().BroadCast(id);
        EXPECT_EQ(Calls(), Strings{std::to_string(id)}) << "event " << id;
    }
}

TEST_F(EventSystemTest, HandlersRunInOrderAndDuplicatesRunAsOftenAsAdded)
{
    View a{"a"};
    View b{"b"};
    Events().BroadCast(kest::Events::EVENT_GAME_TIMEUP); // never had a handler: nothing
    Events().AddEventListener(kest::Events::EVENT_GAME_TIMEUP, EventHandler<>(&a, &View::OnTimeUp));
    Events().AddEventListener(kest::Events::EVENT_GAME_TIMEUP, EventHandler<>(&b, &View::OnTimeUp));
    Events().AddEventListener(kest::Events::EVENT_GAME_TIMEUP, EventHandler<>(&a, &View::OnTimeUp));
    Events().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
    EXPECT_EQ(Calls(), (Strings{"a timeup", "b timeup", "a timeup"}));

    Calls().clear();
    // Of the two equal entries the later one is removed, so the order a, b remains.
    Events().RemoveEventListener(kest::Events::EVENT_GAME_TIMEUP, EventHandler<>(&a, &View::OnTimeUp));
    Events().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
    EXPECT_EQ(Calls(), (Strings{"a timeup", "b timeup"}));
}

TEST_F(EventSystemTest, RemovingTheOnlyHandlerDropsTheId)
{
    View a{"a"};
    const EventHandler<std::int64_t> coins(&a, &View::OnCoins);
    Events().AddEventListener<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, coins);
    Events().RemoveEventListener<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, coins);
    // The type is spelled out because a bare 5 would be deduced as int, which is not the payload
    // type that the handlers were registered with.
    Events().BroadCast<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, 5);
    EXPECT_TRUE(Calls().empty());
    // The id is gone, so it takes handlers of another type now.
    EXPECT_NO_THROW(Events().AddEventListener(kest::Events::EVENT_UI_COIN_UPDATE, EventHandler<>([] {})));
}

TEST_F(EventSystemTest, RemovingAnAbsentHandlerKeepsTheOther)
{
    View a{"a"};
    View b{"b"};
    Events().AddEventListener<std::int64_t>(9, EventHandler<std::int64_t>(&a, &View::OnCoins));
    // Same method but another instance, so nothing matches on id 9; id 10 in the next call has no
    // list at all. Neither is an error, and the handler of a stays.
    Events().RemoveEventListener<std::int64_t>(9, EventHandler<std::int64_t>(&b, &View::OnCoins));
    Events().RemoveEventListener<std::int64_t>(10, EventHandler<std::int64_t>(&b, &View::OnCoins));
    Events().BroadCast<std::int64_t>(9, 12);
    EXPECT_EQ(Calls(), Strings{"a coins 12"});
}

// Two different errors are expected: leaving out the argument raises ArgumentCount, while an
// argument of the wrong type, or one where none is taken, raises InvalidCast. Adding and removing
// check the type as well, and a refused call must leave the existing list as it was.
TEST_F(EventSystemTest, TypeMismatchesRaiseAndCallNothing)
{
    View a{"a"};
    Events().AddEventListener<std::int64_t>(9, EventHandler<std::int64_t>(&a, &View::OnCoins));
    Events().AddEventListener(8, EventHandler<>(&a, &View::OnTimeUp));

    EXPECT_THROW(Events().BroadCast<int>(9, 1), mox::InvalidCast); // exact types: int is not int64_t
    EXPECT_THROW(Events().BroadCast(9), mox::ArgumentCount);
    EXPECT_THROW(Events().BroadCast<int>(8, 1), mox::InvalidCast);
    EXPECT_THROW(Events().AddEventListener(9, EventHandler<>(&a, &View::OnTimeUp)), mox::InvalidCast);
    EXPECT_THROW(Events().RemoveEventListener<int>(8, EventHandler<int>([](int) {})), mox::InvalidCast);
    EXPECT_TRUE(Calls().empty());

    Events().BroadCast<std::int64_t>(9, 3); // the id kept its list
    EXPECT_EQ(Calls(), Strings{"a coins 3"});
}

TEST_F(EventSystemTest, ChangesDuringABroadcastDoNotAffectIt)
{
    const EventHandler<> second = [] { EventSystemTest::Record("second"); };
    const EventHandler<> added = [] { EventSystemTest::Record("added"); };
    // The handlers are captured by copy; a copy equals its source, so the removal finds the entry
    // added below. The running broadcast still calls the removed handler and does not yet call the
    // added one.
    Events().AddEventListener(8, EventHandler<>(
                                     [this, second, added]
                                     {
                                         EventSystemTest::Record("first");
                                         Events().RemoveEventListener(8, second);
                                         Events().AddEventListener(8, added);
                                     }));
    Events().AddEventListener(8, second);
    Events().BroadCast(8);
    EXPECT_EQ(Calls(), (Strings{"first", "second"}));

    Calls().clear();
    mox::core::MoxWorld::DestroySystem<EventSystem>(); // de-initialising drops every id
    Events().BroadCast(8);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventSystemTest, AHandlerMayDropItsOwnIdWhileBroadcasting)
{
    // The id's only handler removes itself: the id and its list go while the broadcast runs over them.
    EventHandler<std::int32_t> self;
    // Captured by reference because the variable is still empty when the lambda is created. A copy
    // would hold that empty handler, and the removal would match nothing.
    self = [this, &self](std::int32_t ping)
    {
        EventSystemTest::Record("ping " + std::to_string(ping));
        Events().RemoveEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, self);
    };
    Events().AddEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, self);
    Events().BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, 42);
    // By now the id has no handler, so 43 must leave no trace in the log.
    Events().BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, 43);
    EXPECT_EQ(Calls(), Strings{"ping 42"});
    // The id is gone: it takes handlers of another type now.
    EXPECT_NO_THROW(Events().AddEventListener(kest::Events::EVENT_ON_PING,
                                              EventHandler<>([] { EventSystemTest::Record("plain"); })));
    Events().BroadCast(kest::Events::EVENT_ON_PING);
    EXPECT_EQ(Calls(), (Strings{"ping 42", "plain"}));
}

// The exception reaches the caller of BroadCast, and handlers further down the list are not run.
TEST_F(EventSystemTest, AThrowingHandlerEndsTheBroadcast)
{
    Events().AddEventListener(8, EventHandler<>([] { throw std::runtime_error("handler failed"); }));
    Events().AddEventListener(8, EventHandler<>([] { EventSystemTest::Record("later"); }));
    EXPECT_THROW(Events().BroadCast(8), std::runtime_error);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EventSystemTest, TheScoreUpdateCarriesItsRecord)
{
    Events().AddEventListener<client::ScoreUpdateParam>(
        kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE,
        EventHandler<client::ScoreUpdateParam>(
            [](client::ScoreUpdateParam p)
            {
                EventSystemTest::Record(p.Name + " " + std::to_string(p.PlayerId) + " " + std::to_string(p.Score) +
                                        " " + std::to_string(p.Coin));
            }));
    // The payload type is deduced from the argument and must match the registered record type
    // exactly. The fields go in as player 2, score 31, name and coin 7; the handler prints the
    // name first, which gives "viper 2 31 7".
    Events().BroadCast(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, client::ScoreUpdateParam{2, 31, "viper", 7});
    EXPECT_EQ(Calls(), Strings{"viper 2 31 7"});
}

} // namespace
