#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lobby/room/RoomView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using client::RoomView;
using lobby_tests::LobbyFixture;
using lobby_tests::Text;
using testing_support::LobbyScript;

// The two colours of the cost field: grey while it shows the allowed range, yellow once a typed
// cost was accepted.
const engine::Color kGrey{0.5F, 0.5F, 0.5F, 1.0F};
const engine::Color kYellow{1.0F, 1.0F, 0.0F, 1.0F};

std::size_t Count(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

// Takes the view from the cache, so the rooms screen must have been opened in the current fixture
// before the first call. The cache also keeps it reachable after the player went back to the
// lobby.
RoomView& Room()
{
    return *LobbyFixture::Views().Cached<RoomView>();
}

// The text of the message box on top, if one is.
std::optional<std::string> TopTip()
{
    const auto& stack = LobbyFixture::Views().MenuStack();
    // The cast gives null when another view is on top, so an empty stack and a different screen
    // both end as no box.
    const auto* tips = stack.empty() ? nullptr : dynamic_cast<const client::TipsView*>(stack.back());
    if (tips == nullptr)
    {
        return std::nullopt;
    }
    // The text handed to the box comes first; only a box without one is read through its title
    // field.
    return tips->Text() ? tips->Text() : std::optional(tips->TxtTile->text());
}

// Closes the message box on top by its OK; the text it showed.
std::optional<std::string> CloseTip()
{
    // The text is read before the click, because closing takes the box off the top. With several
    // boxes stacked, each call removes one, and a call without a box clicks nothing and returns
    // empty.
    std::optional<std::string> text = TopTip();
    if (text)
    {
        uikit::Click(*LobbyFixture::Views().Cached<client::TipsView>()->BtnOK);
    }
    return text;
}

// Logged in, the rooms screen open and its list loaded.
bool OpenRooms(LobbyFixture& lobby)
{
    if (!lobby.harness.LogIn())
    {
        return false;
    }
    // The count before the click is the baseline, so the wait is for exactly one more list
    // request. The overlay comes last in the chain: looked at too early, a hidden overlay could
    // just mean that loading had not begun.
    const std::size_t lists = Count(lobby.SentNames(), "GangUpListGetREQ");
    return uikit::Click(*lobby.Main().BtnOnline) &&
           lobby.Until([&] { return Count(lobby.SentNames(), "GangUpListGetREQ") == lists + 1; }) &&
           lobby.Until([&] { return !Room().ComWating->visible(); });
}

// The create form with a cost and a length typed in; the form's own texts otherwise.
void FillForm(RoomView& room, const std::string& cost, const std::string& minutes)
{
    uikit::Click(*room.BtnCreate);
    room.TxtEnterCost->SetText(cost);
    // No focus-out follows these texts, so a test can reach the OK button with values that the
    // fields' own checks would refuse, such as a length of 0.
    room.TxtGameTime->SetText(minutes);
}

// Reads the names from the rows as drawn, in their order, and not from the squad data behind them.
std::vector<std::string> RowNames(const RoomView& room)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < room.ListPlayers->numChildren(); ++i)
    {
        names.push_back(
            static_cast<const uikit::TextField*>(room.ListPlayers->GetChildAt(i)->asCom()->GetChild("TxtPlayerName"))
                ->text());
    }
    return names;
}

kest::proto::SquadCreateREQ LakeRoom(std::int32_t cost = 300)
{
    kest::proto::SquadCreateREQ room;
    room.SquadName = "Lake";
    room.EnterCost = cost;
    room.PlayerCount = 4;
    room.LevelLimit = 1;
    room.MapId = 2;
    room.FoodTypeId = 3;
    return room;
}

TEST(RoomViewTest, CreatingARoomMakesPublishesAndOpensItWithTheCreatorAsLeader)
{
    LobbyFixture lobby;
    ASSERT_TRUE(OpenRooms(lobby));
    RoomView& room = Room();
    EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_LIST);
    // With no code typed the search is locked.
    EXPECT_FALSE(room.BtnSearch->touchable());
    EXPECT_EQ(room.TxtGameTime->text(), "2");

    ASSERT_TRUE(uikit::Click(*room.BtnCreate));
    EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_CREATE);
    EXPECT_EQ(room.InputRoomName->text(), "local-player");
    EXPECT_EQ(room.TxtEnterCost->text(), "100~1000");
    EXPECT_EQ(room.TxtEnterCost->color(), kGrey);
    room.TxtEnterCost->SetText("250");
    // The typed cost is judged when the field loses the focus, so the colour is checked only after
    // this.
    ASSERT_TRUE(uikit::FocusOut(*room.TxtEnterCost));
    EXPECT_EQ(room.TxtEnterCost->color(), kYellow);

    // Marks where the messages of this step begin; SentNames then leaves out those of the login
    // and the list.
    const std::size_t before = lobby.Received();
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 1 && !room.ComWating->visible(); }));
    // The whole list is compared, so the order counts: the room is made, then published, then
    // queried. A repeated or extra request fails here too.
    EXPECT_EQ(lobby.SentNames(before),
              (std::vector<std::string>{"SquadCreateREQ", "CreateGangUpREQ", "SquadQueryInfoREQ"}));
    const kest::proto::SquadCreateREQ made = lobby.Sent<kest::proto::SquadCreateREQ>().back();
    EXPECT_EQ(made.SquadName, "local-player");
    EXPECT_EQ(made.EnterCost, 250);
    EXPECT_EQ(made.LevelLimit, 0);
    EXPECT_EQ(made.PlayerCount, 10);
    EXPECT_EQ(made.MapId, 0);
    EXPECT_EQ(made.FoodTypeId, 0);
    // The form takes minutes and the message carries seconds: 2 * 60 = 120.
    EXPECT_EQ(made.GameTime, 120);
    const kest::proto::CreateGangUpREQ published = lobby.Sent<kest::proto::CreateGangUpREQ>().back();
    EXPECT_EQ(published.InRoom, 1);
    EXPECT_EQ(published.EnterRoomCost, 250);
    EXPECT_EQ(published.SquadCode, 100001);
    EXPECT_TRUE(lobby.log.Contains("cost ----250"));
    EXPECT_TRUE(lobby.log.Contains("room published"));
    EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_DETAIL);
    EXPECT_EQ(room.LeaderCtrl->selectedIndex(), RoomView::LEADER_CTRL_PAGE_LEADER);
    EXPECT_EQ(room.TxtRoomCode->text(), "#100001");
    EXPECT_EQ(RowNames(room), (std::vector<std::string>{"local-player"}));
    EXPECT_TRUE(room.BtnStart->touchable()) << "a leader alone may start";
    ASSERT_TRUE(uikit::Select("ListPlayers", 0));
    EXPECT_FALSE(room.BtnKick->touchable()) << "the own row";
    EXPECT_TRUE(room.BtnKick->grayed());
}

TEST(RoomViewTest, TheCreateFormChecksCostAndLength)
{
    LobbyFixture lobby;
    ASSERT_TRUE(OpenRooms(lobby));
    RoomView& room = Room();
    ASSERT_TRUE(uikit::Click(*room.BtnCreate));
    struct CostCase
    {
        const char* text;
        const char* tip; // none: accepted
    };
    // Both ends of the range, 100 and 1000, are allowed, and spaces around a number do no harm.
    // 99999999999 does not fit in 32 bits and counts as invalid input, not as too high.
    for (const CostCase& c : {CostCase{"100", nullptr}, CostCase{"1000", nullptr}, CostCase{" 500 ", nullptr},
                              CostCase{"99", "ENTER_COST_TOO_LOW"}, CostCase{"1001", "ENTER_COST_TOO_HIGH"},
                              CostCase{"12x", "INVALID_INPUT"}, CostCase{"99999999999", "INVALID_INPUT"}})
    {
        SCOPED_TRACE(c.text);
        room.TxtEnterCost->SetText(c.text);
        // Set back by hand, because an accepted case leaves the field yellow and the next one
        // could then pass without any change of colour.
        room.TxtEnterCost->SetColor(kGrey);
        ASSERT_TRUE(uikit::FocusOut(*room.TxtEnterCost));
        if (c.tip == nullptr)
        {
            EXPECT_EQ(TopTip(), std::nullopt);
            EXPECT_EQ(room.TxtEnterCost->color(), kYellow);
            continue;
        }
        EXPECT_EQ(CloseTip(), Text(c.tip));
        EXPECT_EQ(room.TxtEnterCost->text(), "100~1000");
        EXPECT_EQ(room.TxtEnterCost->color(), kGrey);
    }
    const std::string invalid = "The match length must be 1 to 10 minutes.";
    // 1 and 10 are the allowed ends, with 0 and 11 just outside them. A refused length is replaced
    // by 2, an accepted one stays as typed.
    for (const auto& [text, kept] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"-3", false}, {"11", false}, {"x", false}, {"10", true}, {"1", true}})
    {
        SCOPED_TRACE(text);
        room.TxtGameTime->SetText(text);
        ASSERT_TRUE(uikit::FocusOut(*room.TxtGameTime));
        // Closing the box here also lets the next length start without one, so an accepted length
        // can be told by the empty result.
        EXPECT_EQ(CloseTip(), kept ? std::nullopt : std::optional(invalid));
        EXPECT_EQ(room.TxtGameTime->text(), kept ? text : "2");
    }
}

TEST(RoomViewTest, CreateRefusesBeforeSendingAndClampsWhatItSends)
{
    LobbyFixture lobby;
    ASSERT_TRUE(OpenRooms(lobby));
    RoomView& room = Room();
    client::LoginController& session = LobbyFixture::Session();

    // A cost above the balance is refused before the length is looked at.
    session.TeamInfo->Coin = 200;
    // Both values are wrong at once: 300 is more than the 200 coins, and 0 is no valid length. The
    // 0 still in the field afterwards shows that the length was not corrected.
    FillForm(room, "300", "0");
    std::size_t before = lobby.Received();
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    EXPECT_EQ(CloseTip(), Text("COIN_NOT_ENOUGH"));
    EXPECT_EQ(room.TxtGameTime->text(), "0");
    // A designed room size that is no number.
    session.TeamInfo->Coin = 5000;
    room.TxtPlayerCount->SetText("ten");
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    EXPECT_EQ(CloseTip(), Text("INVALID_INPUT")) << "after the length's own message";
    // The length is still 0 at this click, so its box lies under the one just closed. The loop
    // ends when CloseTip finds no box on top.
    while (CloseTip())
    {
    }
    // Gives a late request time to show up. The mark was set before the first of the two refused
    // clicks, so the empty list covers both.
    lobby.Settle();
    EXPECT_EQ(lobby.SentNames(before), std::vector<std::string>{});

    // Out-of-range map and food picks and a bad length still make a room: 7, 5 and 2 minutes.
    room.TxtPlayerCount->SetText("10");
    // Two passes add two maps and four foods, which makes the lists long enough for the picks at
    // index 9 and 8. They are sent as 7 and 5.
    for (int i = 0; i < 2; ++i)
    {
        room.ListMap->AddItemFromPool();
        room.ListFood->AddItemFromPool();
        room.ListFood->AddItemFromPool();
    }
    ASSERT_TRUE(uikit::Select("ListMap", 9));
    ASSERT_TRUE(uikit::Select("ListFood", 8));
    room.TxtEnterCost->SetText("300");
    room.TxtGameTime->SetText("-3");
    // Marked again, so that the wait below sees only the query that follows this creation.
    before = lobby.Received();
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    EXPECT_EQ(CloseTip(), "The match length must be 1 to 10 minutes.");
    ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(before), "SquadQueryInfoREQ") == 1; }));
    const kest::proto::SquadCreateREQ made = lobby.Sent<kest::proto::SquadCreateREQ>().back();
    EXPECT_EQ(made.MapId, 7);
    EXPECT_EQ(made.FoodTypeId, 5);
    EXPECT_EQ(made.GameTime, 120);
}

// The player's level is checked at two points: when the create form is opened, and when a bracket
// is chosen inside it. The three parts use levels 1, 2 and 0 in turn.
TEST(RoomViewTest, LevelsGateTheFormAndARefusedBracketFallsBack)
{
    LobbyScript script;
    script.NftLevel = 1;
    // Written with a hyphen, while the range shown for bracket 0 has a tilde; this is the range
    // that can not be read further down.
    script.Config.SecondLevelEnterRoomCost = "1000-5000";
    LobbyFixture lobby(script);
    ASSERT_TRUE(OpenRooms(lobby));
    RoomView& room = Room();
    ASSERT_TRUE(uikit::Click(*room.BtnCreate));

    // Bracket 3 from bracket 0 at level 1: the box, and its OK returns to bracket 0.
    ASSERT_TRUE(uikit::Select("LevelCtrl", 3));
    EXPECT_EQ(CloseTip(), Text("CREATE_ROOM_LEVEL_LOW"));
    EXPECT_EQ(room.LevelCtrl->selectedIndex(), 0);
    EXPECT_EQ(room.TxtEnterCost->text(), "100~1000");
    FillForm(room, "300", "3");
    const std::size_t before = lobby.Received();
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(before), "SquadCreateREQ") == 1; }));
    // The message must carry the bracket the form fell back to, not the refused 3. The length of 3
    // minutes goes out as 3 * 60 = 180.
    EXPECT_EQ(lobby.Sent<kest::proto::SquadCreateREQ>().back().LevelLimit, 0);
    EXPECT_EQ(lobby.Sent<kest::proto::SquadCreateREQ>().back().GameTime, 180);
    // Lets the new room finish loading, so its replies do not fall into the steps below.
    ASSERT_TRUE(lobby.Until([&] { return !room.ComWating->visible() && room.ListPlayers->numChildren() == 1; }));

    // A bracket whose range can not be read: one error line naming it, and no cost fits.
    LobbyFixture::Session().TeamInfo->NftLevel = 2;
    ASSERT_TRUE(uikit::Click(*room.BtnBack)); // the level is taken on entry
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
    ASSERT_TRUE(lobby.Until([&] { return !room.ComWating->visible(); }));
    ASSERT_TRUE(uikit::Click(*room.BtnCreate));
    // Taken just before the bracket is chosen, so exactly one further error line can be required.
    const std::size_t errors = lobby.log.Errors().size();
    ASSERT_TRUE(uikit::Select("LevelCtrl", 1));
    ASSERT_EQ(lobby.log.Errors().size(), errors + 1);
    EXPECT_NE(lobby.log.Errors().back().find("SecondLevelEnterRoomCost"), std::string::npos);
    // 2000 would lie between the two numbers in the text, but with no readable range it is refused
    // as too low. The field then shows the configured text unchanged.
    room.TxtEnterCost->SetText("2000");
    ASSERT_TRUE(uikit::FocusOut(*room.TxtEnterCost));
    EXPECT_EQ(CloseTip(), Text("ENTER_COST_TOO_LOW"));
    EXPECT_EQ(room.TxtEnterCost->text(), "1000-5000");
    EXPECT_EQ(room.TxtEnterCost->color(), kGrey);

    // Below the least level for rooms the form never opens.
    LobbyFixture::Session().TeamInfo->NftLevel = 0;
    // The create page is still open at this point, so the view is put on its list page before it
    // is left. Entering again makes it take the new level of 0.
    room.RoomCtrl->SetSelectedIndex(RoomView::ROOM_CTRL_PAGE_LIST);
    uikit::Click(*room.BtnBack);
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
    ASSERT_TRUE(lobby.Until([&] { return !room.ComWating->visible(); }));
    ASSERT_TRUE(uikit::Click(*Room().BtnCreate));
    EXPECT_EQ(CloseTip(), Text("LEVEL_TOO_LOW"));
    EXPECT_EQ(Room().RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_LIST);
}

TEST(RoomViewTest, RoomsAreListedFoundJoinedAndReadied)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    // The rooms are added before the screen opens, so the first list already holds both. The
    // returned id is kept to check the row's data and the join request.
    const std::int64_t squad = lobby.Model().AddStandInRoom("host", LakeRoom());
    lobby.Model().AddStandInRoom("rich", LakeRoom(6000));
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
    RoomView& room = Room();
    ASSERT_TRUE(lobby.Until([&] { return room.ListRooms->numChildren() == 2; }));
    const uikit::Component* row = room.ListRooms->GetChildAt(0)->asCom();
    EXPECT_EQ(static_cast<const uikit::TextField*>(row->GetChild("TxtName"))->text(), "Lake");
    EXPECT_EQ(static_cast<const uikit::TextField*>(row->GetChild("TxtCost"))->text(), "300");
    EXPECT_EQ(static_cast<const uikit::TextField*>(row->GetChild("TxtPlayerCount"))->text(), "1");
    // The pictures follow from the room's numbers: map 2 gives PitSkinButton-2, food 3 gives
    // FoodSkinButton-3, and level limit 1 selects page 1.
    EXPECT_EQ(static_cast<const uikit::Loader*>(row->GetChild("LoaderMap"))->url(), "ui://Main/PitSkinButton-2");
    EXPECT_EQ(static_cast<const uikit::Loader*>(row->GetChild("LoaderFood"))->url(), "ui://Main/FoodSkinButton-3");
    EXPECT_EQ(row->GetController("LevelCtrl")->selectedIndex(), 1);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so the next
    // line can report it.
    const auto* info = std::any_cast<kest::proto::BubbleInfo>(&row->data());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->SquadID, squad);
    EXPECT_EQ(info->SquadLeaderName, "host");

    // Too few coins for the second: nothing sent.
    std::size_t before = lobby.Received();
    ASSERT_TRUE(uikit::Select("ListRooms", 1));
    EXPECT_EQ(CloseTip(), Text("COIN_NOT_ENOUGH"));
    // A request on its way would be missed without this, and the empty list would prove nothing.
    lobby.Settle();
    EXPECT_EQ(lobby.SentNames(before), std::vector<std::string>{});

    // The search by code: a number only.
    ASSERT_TRUE(uikit::Type(*room.InputSearchCode, "1x"));
    // Typing is enough to unlock the button, even with "1x"; whether the code is a number is
    // checked only when the search is clicked.
    EXPECT_TRUE(room.BtnSearch->touchable());
    ASSERT_TRUE(uikit::Click(*room.BtnSearch));
    EXPECT_TRUE(lobby.log.Contains("the room code is no number"));
    room.InputSearchCode->SetText("100002");
    ASSERT_TRUE(uikit::Click(*room.BtnSearch));
    ASSERT_TRUE(lobby.Until([&] { return !lobby.Sent<kest::proto::SearchGangUpREQ>().empty(); }));
    // A size of 1 also shows that the search for "1x" sent nothing.
    EXPECT_EQ(lobby.Sent<kest::proto::SearchGangUpREQ>().size(), 1U);
    EXPECT_EQ(lobby.Sent<kest::proto::SearchGangUpREQ>()[0].GangUpID, 100002);
    ASSERT_TRUE(lobby.Until([&] { return !room.ComWating->visible(); }));
    // The result replaces the list, so its two rows become the single one with the code that was
    // searched.
    ASSERT_EQ(room.ListRooms->numChildren(), 1U);
    EXPECT_EQ(std::any_cast<kest::proto::BubbleInfo>(room.ListRooms->GetChildAt(0)->data()).SquadLeaderName, "rich");
    room.InputSearchCode->SetText("5");
    ASSERT_TRUE(uikit::Click(*room.BtnSearch));
    ASSERT_TRUE(lobby.Until([&] { return TopTip().has_value(); }));
    EXPECT_EQ(CloseTip(), Text("SQUAD_NOT_FOUND"));
    EXPECT_EQ(room.ListRooms->numChildren(), 0U);

    // Joined and readied.
    ASSERT_TRUE(uikit::Click(*room.BtnRefresh));
    // The failed search left the list empty, so both rooms must be back before a row can be
    // selected. The overlay must be hidden as well, since the list alone may fill before the
    // request has ended.
    ASSERT_TRUE(lobby.Until([&] { return room.ListRooms->numChildren() == 2 && !room.ComWating->visible(); }));
    ASSERT_TRUE(uikit::Select("ListRooms", 0));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 2 && !room.ComWating->visible(); }));
    EXPECT_EQ(lobby.Sent<kest::proto::JoinGangUpREQ>().back().SquadID, squad);
    EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_DETAIL);
    EXPECT_EQ(room.LeaderCtrl->selectedIndex(), RoomView::LEADER_CTRL_PAGE_NORMAL);
    EXPECT_EQ(RowNames(room), (std::vector<std::string>{"host", "local-player"}));
    EXPECT_EQ(room.currentRoomLeaderID, lobby.Model().Squads()[0].Info.LeaderTeamID);
    ASSERT_TRUE(uikit::Click(*room.BtnReady));
    // The mark is awaited, not checked at once, because it changes some time after the click. Row
    // 1 is the player's own, as the host who made the room has row 0.
    ASSERT_TRUE(lobby.Until(
        [&]
        {
            return room.ListPlayers->GetChildAt(1)->asCom()->GetController("ReadyCtrl")->selectedIndex() ==
                   client::RoomPlayerItem::READY_CTRL_PAGE_READY;
        }));
    EXPECT_TRUE(lobby.Sent<kest::proto::SquadSetReadyREQ>().back().IsReady);
}

TEST(RoomViewTest, JoinRefusalsTellWhyAndReloadTheList)
{
    // Codes 250, 251 and 267 each have their own text and make the view load the list again. 999
    // stands for a code without one: it gets the connection error and no reload.
    for (const auto& [code, key, reloads] :
         std::vector<std::tuple<std::int32_t, const char*, bool>>{{250, "SQUAD_DISMISSED", true},
                                                                  {251, "ROOM_FULL", true},
                                                                  {267, "SQUAD_GAME_STARTED", true},
                                                                  {999, "PVP_CONNECT_ERROR", false}})
    {
        SCOPED_TRACE(code);
        LobbyScript script;
        script.JoinCode = code;
        LobbyFixture lobby(script);
        ASSERT_TRUE(lobby.harness.LogIn());
        lobby.Model().AddStandInRoom("host", LakeRoom());
        ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
        ASSERT_TRUE(lobby.Until([&] { return Room().ListRooms->numChildren() == 1 && !Room().ComWating->visible(); }));
        const std::size_t before = lobby.Received();
        ASSERT_TRUE(uikit::Select("ListRooms", 0));
        ASSERT_TRUE(lobby.Until([&] { return TopTip().has_value(); }));
        EXPECT_EQ(TopTip(), Text(key));
        if (reloads)
        {
            EXPECT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(before), "GangUpListGetREQ") == 1; }));
        }
        // The wait above ends at the first reload. Settling gives a second or unwanted one time to
        // arrive, so the count of 1 or 0 is exact.
        lobby.Settle();
        EXPECT_EQ(Count(lobby.SentNames(before), "GangUpListGetREQ"), reloads ? 1U : 0U);
        EXPECT_EQ(Room().RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_LIST);
    }
}

TEST(RoomViewTest, TheLeaderSeesMembersComeReadyAndGoAndStartsTheMatch)
{
    LobbyScript script;
    script.MatchAddress = "127.0.0.1:4";
    LobbyFixture lobby(script);
    ASSERT_TRUE(OpenRooms(lobby));
    RoomView& room = Room();
    FillForm(room, "300", "2");
    ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 1 && !room.ComWating->visible(); }));
    const std::int64_t squad = lobby.Model().Squads()[0].Info.SquadID;

    std::int64_t guest = 0;
    // The join takes place in the server model, and what it returns is delivered to the client as
    // if the server had sent it. The last argument receives the new member's id, which the ready
    // and kick steps need.
    lobby.Game().Deliver(lobby.Model().StandInJoin(squad, "guest", guest));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 2; }));
    EXPECT_FALSE(room.BtnStart->touchable()) << "the guest is not ready";
    EXPECT_TRUE(room.BtnStart->grayed());
    lobby.Game().Deliver(lobby.Model().StandInReady(squad, guest, true));
    // The guest's notice alone must unlock the button; the leader does nothing in between.
    ASSERT_TRUE(lobby.Until([&] { return room.BtnStart->touchable(); }));
    EXPECT_FALSE(room.BtnStart->grayed());

    // A leave notice of someone not in the room removes nothing.
    kest::proto::SquadLeaveNotifyACK stranger;
    // An id no member has. Members must be found by id, so a miss may not fall through to some
    // row.
    stranger.Member.TeamID = 424242;
    lobby.Game().Push(stranger);
    lobby.Settle();
    EXPECT_EQ(RowNames(room), (std::vector<std::string>{"local-player", "guest"}));

    // The kick names the guest's place in the room.
    ASSERT_TRUE(uikit::Select("ListPlayers", 1));
    EXPECT_TRUE(room.BtnKick->touchable());
    EXPECT_EQ(room.currentSelectedPlayerID, guest);
    ASSERT_TRUE(uikit::Click(*room.BtnKick));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 1 && !room.ComWating->visible(); }));
    // Places count from 0 in the order of the members, with the leader at 0, so the guest has
    // place 1.
    EXPECT_EQ(lobby.Sent<kest::proto::SquadKickREQ>().back().Pos, 1);
    EXPECT_EQ(lobby.Model().Squads()[0].Info.Members.size(), 1U) << "the server kicked that place";
    // The view keeps its own copy of the squad next to the rows; a member left in it would go
    // unnoticed if only the rows were checked.
    EXPECT_EQ(room.currentSelectedSquadInfo->Members.size(), 1U);

    // A new guest who is not ready: no start; the leader alone may start again once it left.
    lobby.Game().Deliver(lobby.Model().StandInJoin(squad, "late", guest));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 2; }));
    EXPECT_FALSE(room.BtnStart->touchable());
    // The join above wrote the newcomer's id into guest, so this leave names that member and not
    // the one kicked before.
    lobby.Game().Deliver(lobby.Model().StandInLeave(squad, guest));
    ASSERT_TRUE(lobby.Until([&] { return room.ListPlayers->numChildren() == 1; }));
    EXPECT_TRUE(room.BtnStart->touchable());

    ASSERT_TRUE(uikit::Click(*room.BtnStart));
    ASSERT_TRUE(lobby.Until([&] { return lobby.starts.pvp.size() == 1; }));
    // This is the address set in the script at the top, so the start used what the server's notice
    // carried.
    EXPECT_EQ(lobby.starts.pvp[0].PVPAddress, "127.0.0.1:4");
    EXPECT_EQ(lobby.pvpReadyEvents, 1);
    EXPECT_TRUE(room.ComWating->visible()) << "the match-ready event shows the overlay";
}

TEST(RoomViewTest, DismissalsAndKicksReturnToTheListAndNoticesStopAfterExit)
{
    struct Case
    {
        const char* name;
        kest::proto::SquadLeaveReason reason;
        bool self;   // the notice names this player
        bool leader; // this player leads the room
        std::optional<const char*> tip;
    };
    // A member whose leader leaves is told SQUAD_DISMISSED and a kicked one SQUAD_KICKED, while
    // the leader who leaves gets no box. All three end on the list page after one new list
    // request.
    for (const Case& c :
         {Case{"leader left", kest::proto::SquadLeaveReason::LeaderLeave, false, false, "SQUAD_DISMISSED"},
          Case{"as leader", kest::proto::SquadLeaveReason::LeaderLeave, true, true, std::nullopt},
          Case{"kicked", kest::proto::SquadLeaveReason::Kick, true, false, "SQUAD_KICKED"}})
    {
        SCOPED_TRACE(c.name);
        LobbyFixture lobby;
        ASSERT_TRUE(lobby.harness.LogIn());
        const std::int64_t squad = lobby.Model().AddStandInRoom("host", LakeRoom());
        ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
        RoomView& room = Room();
        ASSERT_TRUE(lobby.Until([&] { return room.ListRooms->numChildren() == 1 && !room.ComWating->visible(); }));
        if (c.leader)
        {
            // The leader case makes a second room instead of joining the host's, which remains the
            // first in the server model.
            room.RoomCtrl->SetSelectedIndex(RoomView::ROOM_CTRL_PAGE_LIST);
            FillForm(room, "300", "2");
            ASSERT_TRUE(uikit::Click(*room.BtnCreateOK));
        }
        else
        {
            ASSERT_TRUE(uikit::Select("ListRooms", 0));
        }
        // All three conditions are needed: the page may change before the members are loaded, and
        // a notice pushed too early would meet a room that is not yet filled.
        ASSERT_TRUE(lobby.Until(
            [&]
            {
                return room.RoomCtrl->selectedIndex() == RoomView::ROOM_CTRL_PAGE_DETAIL &&
                       !room.ComWating->visible() && room.ListPlayers->numChildren() > 0;
            }));
        const std::int64_t self = LobbyFixture::Session().TeamInfo->TeamID;
        kest::proto::SquadLeaveNotifyACK notice;
        notice.Reason = c.reason;
        // The first squad is the host's room. Its leader is named only in the case where the
        // player joined that room.
        notice.Member.TeamID = c.self ? self : lobby.Model().Squads()[0].Info.LeaderTeamID;
        static_cast<void>(squad);
        const std::size_t before = lobby.Received();
        // Only the notice is sent and the server model is left as it was, so the view has to act
        // on the notice alone.
        lobby.Game().Push(notice);
        ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(before), "GangUpListGetREQ") == 1; }));
        lobby.Settle();
        EXPECT_EQ(CloseTip(), c.tip ? std::optional(Text(*c.tip)) : std::nullopt);
        EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_LIST);
    }

    // The leader's going offline: dismissed in the room, only a reload on the list page.
    for (const bool inRoom : {true, false})
    {
        SCOPED_TRACE(inRoom ? "in the room" : "on the list");
        LobbyFixture lobby;
        ASSERT_TRUE(lobby.harness.LogIn());
        lobby.Model().AddStandInRoom("host", LakeRoom());
        ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
        RoomView& room = Room();
        ASSERT_TRUE(lobby.Until([&] { return room.ListRooms->numChildren() == 1 && !room.ComWating->visible(); }));
        if (inRoom)
        {
            ASSERT_TRUE(uikit::Select("ListRooms", 0));
            ASSERT_TRUE(
                lobby.Until([&] { return room.ListPlayers->numChildren() == 2 && !room.ComWating->visible(); }));
        }
        const std::size_t before = lobby.Received();
        // The same empty notice is used in both passes, so a difference in the box can come only
        // from where the player is. The list is requested again either way.
        lobby.Game().Push(kest::proto::LeaderOfflineNortifyACK{});
        ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(before), "GangUpListGetREQ") == 1; }));
        EXPECT_EQ(CloseTip(), inRoom ? std::optional(Text("SQUAD_DISMISSED")) : std::nullopt);
        EXPECT_EQ(room.RoomCtrl->selectedIndex(), RoomView::ROOM_CTRL_PAGE_LIST);
    }

    // After the view exits, a leave notice changes nothing.
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    lobby.Model().AddStandInRoom("host", LakeRoom());
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
    ASSERT_TRUE(lobby.Until([&] { return Room().ListRooms->numChildren() == 1 && !Room().ComWating->visible(); }));
    ASSERT_TRUE(uikit::Select("ListRooms", 0));
    ASSERT_TRUE(lobby.Until([&] { return Room().ListPlayers->numChildren() == 2 && !Room().ComWating->visible(); }));
    ASSERT_TRUE(uikit::Click(*Room().BtnBack));
    ASSERT_TRUE(lobby.harness.TopIsMainView());
    // Marked after the player went back, so a list request seen later could only come from the
    // notice.
    const std::size_t before = lobby.Received();
    kest::proto::SquadLeaveNotifyACK notice;
    notice.Reason = kest::proto::SquadLeaveReason::LeaderLeave;
    notice.Member.TeamID = lobby.Model().Squads()[0].Info.LeaderTeamID;
    lobby.Game().Push(notice);
    lobby.Settle();
    // The cached view still holds both rows after the exit. Two rows, no list request and no box
    // together show that the notice was not acted on.
    EXPECT_EQ(Room().ListPlayers->numChildren(), 2U);
    EXPECT_EQ(Count(lobby.SentNames(before), "GangUpListGetREQ"), 0U);
    EXPECT_EQ(TopTip(), std::nullopt);
}

TEST(RoomViewTest, ADroppedRequestHidesTheOverlayAfterTheTimeOut)
{
    LobbyScript script;
    // The server model leaves this request without a reply, so nothing but the time-out can end
    // the wait.
    script.Unanswered = {"JoinGangUpREQ"};
    LobbyFixture lobby(script);
    ASSERT_TRUE(lobby.harness.LogIn());
    lobby.Model().AddStandInRoom("host", LakeRoom());
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnOnline));
    RoomView& room = Room();
    ASSERT_TRUE(lobby.Until([&] { return room.ListRooms->numChildren() == 1 && !room.ComWating->visible(); }));
    ASSERT_TRUE(uikit::Select("ListRooms", 0));
    // The request has to be out before the clock is moved, as its waiting time can not run
    // earlier.
    ASSERT_TRUE(lobby.Until([&] { return !lobby.Sent<kest::proto::JoinGangUpREQ>().empty(); }));
    EXPECT_TRUE(room.ComWating->visible());
    // After 30500 the request must still be waiting, and a further 600 must end it, so the limit
    // lies between 30500 and 31100 as the frames count it. The overlay and the log line must
    // change together.
    lobby.harness.Frame(30500);
    EXPECT_TRUE(room.ComWating->visible());
    EXPECT_FALSE(lobby.log.Contains("request timed out"));
    lobby.harness.Frame(600);
    EXPECT_FALSE(room.ComWating->visible());
    EXPECT_TRUE(lobby.log.Contains("request timed out: JoinGangUpREQ"));
}

} // namespace
