/*
 * Puts a room led by "host" into the fixture's model, pushes the squad view and checks that the
 * create button logs and that a refresh fills the list.
 */
#include <gtest/gtest.h>

#include "lobby/squad/SquadView.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using lobby_tests::LobbyFixture;

TEST(SquadViewTest, TheCreateToggleLogsAndTheRefreshListsRoomsByTheirFirstMember)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    kest::proto::SquadCreateREQ room;
    room.SquadName = "Lake";
    room.PlayerCount = 4;
    lobby.Model().AddStandInRoom("host", room);
    client::SquadView& squads = LobbyFixture::Views().Push<client::SquadView>();
    ASSERT_NE(squads.createSquad, nullptr);
    EXPECT_NE(squads.createSquad->inputSquadName, nullptr);
    ASSERT_TRUE(uikit::Click(*squads.btnCreate));
    EXPECT_TRUE(lobby.log.Contains("update squad"));

    squads.RefreshList();
    // The row appears only some time after RefreshList, so the test polls for it; reading child 0
    // earlier could find an empty list.
    ASSERT_TRUE(lobby.Until([&] { return squads.squadList->numChildren() == 1; }));
    const auto sent = lobby.Sent<kest::proto::GangUpListFreshREQ>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].SquadID, -1);
    EXPECT_EQ(
        static_cast<const uikit::TextField*>(squads.squadList->GetChildAt(0)->asCom()->GetChild("TxtLeader"))->text(),
        "host");
}

} // namespace
