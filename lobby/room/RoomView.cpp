/*
 * Runs the lobby's room screen: it lists rooms, joins or creates one and follows its members.
 * Requests go through Send, which shows the waiting overlay, arms a time-out and hands the reply
 * to a callback. Server notices are broadcast again as events, which the view listens to between
 * OnEnter and OnExit. currentSelectedSquadInfo holds the shown room: RefreshRoomPlayerStatus fills
 * it, join and leave notices change it together with the rows, CanStart derives the start button
 * from it and RefreshRoom clears it. Creating a room chains three requests, create, publish and
 * query, each sent from the reply to the one before.
 */
#include "lobby/room/RoomView.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/core/Util.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{
using lobby_access::Bus;
using lobby_access::CodeName;
using lobby_access::RequestTimeoutMs;
using lobby_access::Session;
using lobby_access::Views;

std::string Text(const char* key)
{
    return LanguageHelper::GetLanguage(key);
}

// A missing field and a text that is no number both give nullopt, so callers handle an absent
// control as invalid input.
std::optional<std::int32_t> ReadInt(const uikit::TextField* field)
{
    return field != nullptr ? kest::Util::ParseInt32(field->text()) : std::nullopt;
}

// The error codes of the squad refusals the screen tells apart.
constexpr std::int32_t kSquadNotExists = 250;
constexpr std::int32_t kSquadFull = 251;
constexpr std::int32_t kGangUpExpired = 267;
// Told apart in CreateSquad, where it brings up the tip about the entry cost; the other codes
// there are just logged.
constexpr std::int32_t kInvalidArgument = 4;

// Grey marks an entry cost field that is empty or shows the allowed range, yellow one whose typed
// cost was accepted.
constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1.0F};
constexpr engine::Color kYellow{1.0F, 1.0F, 0.0F, 1.0F};

// One entry bracket as pointers to members of AllConfig, so that the constant table can be applied
// to whatever configuration the session holds, as in config.*bracket.limit.
struct Bracket
{
    // The lowest NftLevel that may pick the bracket; a level equal to it is enough.
    std::int32_t kest::proto::AllConfig::*limit;
    // The allowed entry cost as a "min~max" text, which SetEnterCostRange takes apart.
    std::string kest::proto::AllConfig::*range;
    // Names the configuration field in the log when its range can not be read.
    std::string_view rangeName;
};

// Indexed by the page of LevelCtrl, so the order must follow the pages: page 2 reads the
// third-level fields.
constexpr std::array<Bracket, 5> kBrackets = {{
    {&kest::proto::AllConfig::FirstLevelCreateLimit, &kest::proto::AllConfig::FirstLevelEnterRoomCost,
     "FirstLevelEnterRoomCost"},
    {&kest::proto::AllConfig::SecondLevelCreateLimit, &kest::proto::AllConfig::SecondLevelEnterRoomCost,
     "SecondLevelEnterRoomCost"},
    {&kest::proto::AllConfig::ThirdLevelCreateLimit, &kest::proto::AllConfig::ThirdLevelEnterRoomCost,
     "ThirdLevelEnterRoomCost"},
    {&kest::proto::AllConfig::FourthLevelCreateLimit, &kest::proto::AllConfig::FourthLevelEnterRoomCost,
     "FourthLevelEnterRoomCost"},
    {&kest::proto::AllConfig::FifthLevelCreateLimit, &kest::proto::AllConfig::FifthLevelEnterRoomCost,
     "FifthLevelEnterRoomCost"},
}};
} // namespace

// ---- RoomItem

void RoomItem::Fill(const kest::proto::BubbleInfo& info)
{
    if (TxtName != nullptr)
    {
        TxtName->SetText(info.SquadName);
    }
    RoomId = info.SquadID;
    LeadName = info.SquadLeaderName;
    SetLevelLimit(info.SquadLevelLimit);
    SetRoomCost(info.SquadEnterCost);
    SetPlayerCount(static_cast<std::int32_t>(info.MemberList.size()));
    SetMapId(info.MapId);
    SetFoodTypeId(info.FoodTypeId);
}

void RoomItem::SetLevelLimit(std::int32_t level)
{
    if (LevelCtrl != nullptr)
    {
        // The level is used directly as a page index. It counts from 0, like the LevelCtrl page
        // that CreateSquad sends as LevelLimit.
        LevelCtrl->SetSelectedIndex(level);
    }
}

void RoomItem::SetRoomCost(std::int32_t cost)
{
    if (TxtCost != nullptr)
    {
        TxtCost->SetText(std::to_string(cost));
    }
}

void RoomItem::SetPlayerCount(std::int32_t count)
{
    if (TxtPlayerCount != nullptr)
    {
        TxtPlayerCount->SetText(std::to_string(count));
    }
}

void RoomItem::SetMapId(std::int32_t id)
{
    if (LoaderMap != nullptr)
    {
        LoaderMap->SetUrl("ui://Main/PitSkinButton-" + std::to_string(id));
    }
}

void RoomItem::SetFoodTypeId(std::int32_t id)
{
    if (LoaderFood != nullptr)
    {
        LoaderFood->SetUrl("ui://Main/FoodSkinButton-" + std::to_string(id));
    }
}

// ---- RoomView: notices

void RoomView::OnSquadJoinNotifyAck(kest::proto::SquadJoinNotifyACK* msg)
{
    // The type argument has to equal the one OnEnter registers the listener with; the same holds
    // for the three broadcasts below.
    Bus().BroadCast<kest::proto::SquadJoinNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_JOIN, msg);
}

void RoomView::OnSquadLeaveNotifyAck(kest::proto::SquadLeaveNotifyACK* msg)
{
    Bus().BroadCast<kest::proto::SquadLeaveNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_LEAVE, msg);
}

void RoomView::OnLeaderOfflineNortifyACK(kest::proto::LeaderOfflineNortifyACK* msg)
{
    Bus().BroadCast<kest::proto::LeaderOfflineNortifyACK*>(kest::Events::EVENT_ROOM_LEADER_LEAVE, msg);
}

void RoomView::OnSquadQueryInfoACK(kest::proto::SquadQueryInfoACK* msg)
{
    Bus().BroadCast<kest::proto::SquadQueryInfoACK*>(kest::Events::EVENT_ROOM_INFO, msg);
}

// Takes the game id, address and token over as sent, passes the players through SetPlayerData and
// fixes the type to MTE_Default.
MatchDataInfo RoomView::SetMatchData(const kest::proto::PVPReadyACK& ack)
{
    MatchDataInfo data;
    data.GameID = ack.GameID;
    data.PVPAddress = ack.PVPAddress;
    data.Token = ack.Token;
    data.SetPlayerData(ack.Players, 1);
    data.TypeEnum = MatchDataInfo::MatchTypeEnum::MTE_Default;
    return data;
}

// ---- RoomView: life

RoomView::RoomView()
{
    // The listeners are members because the same objects are needed again to remove them. They
    // capture the bare this without a lifetime check, so OnExit and OnDestroy must unregister them
    // before the view goes away.
    m_onJoin = [this](kest::proto::SquadJoinNotifyACK* msg) { OnPlayerJoin(msg); };
    m_onLeave = [this](kest::proto::SquadLeaveNotifyACK* msg) { OnPlayerLeave(msg); };
    m_onLeaderLeave = [this](kest::proto::LeaderOfflineNortifyACK* msg) { OnLeaderLeave(msg); };
    m_onRoomInfo = [this](kest::proto::SquadQueryInfoACK* msg) { OnRoomInfo(msg); };
    // Covers the screen once the match is ready; the next OnEnter takes the overlay down again.
    m_onPvpReady = [this] { ShowWaiting(true); };
}

RoomView::~RoomView() = default;

void RoomView::OnCreate()
{
    // Registered for the whole life of the view, unlike the four room events, which are registered
    // per entry.
    Bus().AddEventListener(kest::Events::EVENT_GAME_PVPREADY, m_onPvpReady);
}

void RoomView::OnDestroy()
{
    // A view destroyed while still entered has its room listeners on the bus; OnExit removes them,
    // and its flag makes a further call do nothing.
    if (m_listening)
    {
        OnExit();
    }
    Bus().RemoveEventListener(kest::Events::EVENT_GAME_PVPREADY, m_onPvpReady);
    // Covers the name of each time-out timer that Send has armed, whether or not its reply has
    // come.
    for (const std::string& timer : m_timers)
    {
        kest::TimerUtil::DelTimer(timer);
    }
}

void RoomView::OnInjected()
{
    BaseView::OnInjected();
    // Passing here twice would double the handlers below, and a single click on a room would send
    // two join requests.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    if (TxtRoomCode != nullptr)
    {
        // Must be read before the first room is shown: RefreshRoomPlayerStatus overwrites the
        // field, and a later read would find a room's code in place of the "{code}" variable.
        m_roomCodeTemplate = TxtRoomCode->text();
    }
    AddClick(BtnBack, [] { Views().Push<MainView>(); });
    AddClick(BtnRefresh, [this] { RefreshRoom(); });
    AddClick(BtnCreate, [this] { OnCreateBtnClicked(); });
    AddClick(BtnSearch,
             [this]
             {
                 // A text that is no number sends nothing and is just logged. Emptying the field
                 // disables the button through OnSearchInputChanged.
                 const std::optional<std::int32_t> code = ReadInt(InputSearchCode);
                 if (!code)
                 {
                     engine::Log::Warning("RoomView: the room code is no number");
                     return;
                 }
                 SearchRoom(*code);
             });
    AddClick(BtnCancell,
             [this]
             {
                 // Goes back to the list page without a request, so the rows of the last reply are
                 // shown again.
                 if (RoomCtrl != nullptr)
                 {
                     RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_LIST);
                 }
             });
    AddClick(BtnCreateOK, [this] { OnBtnCreateOKClicked(); });
    AddClick(BtnLeave, [this] { Leave(); });
    AddClick(BtnKick, [this] { Kick(); });
    AddClick(BtnReady, [this] { Ready(); });
    AddClick(BtnStart, [this] { StartMatch(); });
    // The handlers below capture this and sit on controls, so each first checks this token; once
    // it has expired the view is gone and the call is dropped.
    const std::weak_ptr<const void> alive = Lifetime();
    if (ListRooms != nullptr)
    {
        ListRooms->onClickItem().Add(
            [this, alive](uikit::Element* row)
            {
                if (!alive.expired())
                {
                    OnRoomItemBtnClicked(row);
                }
            });
    }
    if (ListPlayers != nullptr)
    {
        ListPlayers->onClickItem().Add(
            [this, alive](uikit::Element* row)
            {
                if (!alive.expired())
                {
                    OnPlayerItemClicked(row);
                }
            });
    }
    if (InputSearchCode != nullptr)
    {
        InputSearchCode->onChanged().Add(
            [this, alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    OnSearchInputChanged();
                }
            });
    }
    if (LevelCtrl != nullptr)
    {
        LevelCtrl->onChanged.Add(
            [this, alive]
            {
                if (!alive.expired())
                {
                    OnLevelChanged();
                }
            });
    }
    if (TxtEnterCost != nullptr)
    {
        // The cost is judged when the field loses focus rather than at each key. With a range of
        // 100~500, the "1" on the way to "150" would otherwise be refused.
        TxtEnterCost->onFocusOut().Add(
            [this, alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    OnEnterCostFocusOut();
                }
            });
    }
    if (TxtGameTime != nullptr)
    {
        TxtGameTime->onFocusOut().Add(
            [this, alive](uikit::EventContext&)
            {
                if (!alive.expired())
                {
                    OnGameTimeFocusOut();
                }
            });
    }
}

void RoomView::OnEnter()
{
    BaseView::OnEnter();
    ShowWaiting(false);
    lastSelectedLevel = 0;
    // Keeps the registration single when OnEnter runs again without an OnExit between; otherwise
    // one join notice would add two rows.
    if (!m_listening)
    {
        m_listening = true;
        Bus().AddEventListener<kest::proto::SquadJoinNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_JOIN, m_onJoin);
        Bus().AddEventListener<kest::proto::SquadLeaveNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_LEAVE, m_onLeave);
        Bus().AddEventListener<kest::proto::LeaderOfflineNortifyACK*>(kest::Events::EVENT_ROOM_LEADER_LEAVE,
                                                                      m_onLeaderLeave);
        Bus().AddEventListener<kest::proto::SquadQueryInfoACK*>(kest::Events::EVENT_ROOM_INFO, m_onRoomInfo);
    }
    if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
    {
        // A copy made on entry: the level checks, the default room name and the test for the
        // player's own row use it, so later changes to the session show at the next entry. Without
        // team info the former copy stays.
        teamInfo = *session->TeamInfo;
    }
    // Comes last because it ends in the room list request, which raises the overlay hidden above,
    // and because its reply may arrive once the listeners are in place.
    Reset();
}

void RoomView::OnExit()
{
    // Does nothing when the listeners are already gone, so OnDestroy and a normal exit can both
    // lead here.
    if (!m_listening)
    {
        return;
    }
    m_listening = false;
    Bus().RemoveEventListener<kest::proto::SquadJoinNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_JOIN, m_onJoin);
    Bus().RemoveEventListener<kest::proto::SquadLeaveNotifyACK*>(kest::Events::EVENT_ROOM_PLAYER_LEAVE, m_onLeave);
    Bus().RemoveEventListener<kest::proto::LeaderOfflineNortifyACK*>(kest::Events::EVENT_ROOM_LEADER_LEAVE,
                                                                     m_onLeaderLeave);
    Bus().RemoveEventListener<kest::proto::SquadQueryInfoACK*>(kest::Events::EVENT_ROOM_INFO, m_onRoomInfo);
}

// ---- helpers

template <class Ack, class Req>
void RoomView::Send(client::PoolPtr<Req> req, std::function<void(Ack*)> onReply)
{
    // Raised before the request goes out; the reply and the time-out both lower it.
    ShowWaiting(true);
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        engine::Log::Error(fmt::format("RoomView: no messenger for {0}", Req::kName));
        return;
    }
    // The timer is named after the request type. A second request of the same type restarts its
    // time-out, while different types run their own side by side.
    const std::string timer = std::string(TimerPrefix) + std::string(Req::kName);
    kest::TimerUtil::DelTimer(timer);
    const std::weak_ptr<const void> alive = Lifetime();
    // The time-out lowers the overlay and logs, but does not call onReply, so a caller is not told
    // of a lost request and must not count on its callback running.
    kest::TimerUtil::AddTimer(timer, RequestTimeoutMs(), 0,
                              [this, alive]
                              {
                                  if (alive.expired())
                                  {
                                      return;
                                  }
                                  ShowWaiting(false);
                                  engine::Log::Error(fmt::format("request timed out: {0}", Req::kName));
                              });
    // The name is kept once for OnDestroy, however often the same type is sent.
    if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end())
    {
        m_timers.push_back(timer);
    }
    manager->Request<Ack>(std::move(req),
                          [this, alive, timer, onReply = std::move(onReply)](Ack* ack)
                          {
                              if (alive.expired())
                              {
                                  return;
                              }
                              // The timer and overlay are settled before the callback, because the
                              // callback may send again, as Leave does through RefreshRoom. In the
                              // other order, the overlay of the new request would be hidden at
                              // once and, for the same type, its fresh timer deleted.
                              kest::TimerUtil::DelTimer(timer);
                              ShowWaiting(false);
                              onReply(ack);
                          });
}

void RoomView::ShowWaiting(bool shown)
{
    if (ComWating != nullptr)
    {
        ComWating->SetVisible(shown);
    }
}

void RoomView::ShowTips(const char* key)
{
    // TipsView gets the translated text as a std::string inside the any, not the key. A tip that
    // needs an action afterwards passes a parameter struct instead, as OnLevelChanged does.
    Views().Push<TipsView>(std::any(Text(key)));
}

// Returns a copy, and a default-constructed configuration when there is no session or none has
// arrived, so callers need no null check.
kest::proto::AllConfig RoomView::Config() const
{
    if (LoginController* session = Session(); session != nullptr && session->AllConfig)
    {
        return *session->AllConfig;
    }
    return {};
}

// Sets touch and grey together, so that a button that looks disabled also ignores clicks. A null
// button is skipped.
void RoomView::SetButtonEnabled(uikit::Button* button, bool enabled)
{
    if (button != nullptr)
    {
        button->SetTouchable(enabled);
        button->SetGrayed(!enabled);
    }
}

void RoomView::OnSearchInputChanged()
{
    // Asks just for some text; whether it is a number is decided on the click.
    SetButtonEnabled(BtnSearch, InputSearchCode != nullptr && !InputSearchCode->text().empty());
}

void RoomView::AddRoomItem(const kest::proto::BubbleInfo& info)
{
    if (ListRooms == nullptr)
    {
        return;
    }
    uikit::Element* row = ListRooms->AddItemFromPool();
    if (row == nullptr || row->asCom() == nullptr)
    {
        return;
    }
    // Rows come from a pool and return with the same address, so the wrapper is kept per row
    // element. The lookup makes an empty slot for a new row, whose fields are then injected once;
    // Fill runs each time, as the row may last have shown another room.
    std::unique_ptr<RoomItem>& item = m_roomItems[row];
    if (item == nullptr)
    {
        item = std::make_unique<RoomItem>();
        item->SetViewComponent(row->asCom());
        mox::ui::UiInject::Inject(*item);
    }
    item->Fill(info);
    // The row carries the whole room record, which OnRoomItemBtnClicked reads back. The stored
    // type must stay BubbleInfo, or the cast there gives null and clicks do nothing.
    row->SetData(info);
}

void RoomView::AddPlayerItem(const kest::proto::SquadMember& member)
{
    if (ListPlayers == nullptr)
    {
        return;
    }
    uikit::Element* row = ListPlayers->AddItemFromPool();
    if (row == nullptr || row->asCom() == nullptr)
    {
        return;
    }
    // The wrapper is kept per pooled row, as in AddRoomItem; the name and ready page are set on
    // each use.
    std::unique_ptr<RoomPlayerItem>& item = m_playerItems[row];
    if (item == nullptr)
    {
        item = std::make_unique<RoomPlayerItem>();
        item->SetViewComponent(row->asCom());
        mox::ui::UiInject::Inject(*item);
    }
    if (item->TxtPlayerName != nullptr)
    {
        item->TxtPlayerName->SetText(member.Name);
    }
    if (item->ReadyCtrl != nullptr)
    {
        item->ReadyCtrl->SetSelectedIndex(member.IsReady ? RoomPlayerItem::READY_CTRL_PAGE_READY
                                                         : RoomPlayerItem::READY_CTRL_PAGE_WATING);
    }
    // Read back as std::int64_t by RemovePlayerRow and OnPlayerItemClicked. any_cast needs the
    // exact type, so a change to the type of TeamID would make both find nothing, without an
    // error.
    row->SetData(member.TeamID);
}

void RoomView::RemovePlayerRow(std::int64_t teamId)
{
    if (ListPlayers != nullptr)
    {
        for (std::size_t i = 0; i < ListPlayers->numChildren(); ++i)
        {
            uikit::Element* row = ListPlayers->GetChildAt(i);
            const auto* id = std::any_cast<std::int64_t>(&row->data());
            if (id != nullptr && *id == teamId)
            {
                // The loop ends right after the removal, since taking a child out shifts the
                // indexes it runs on.
                ListPlayers->RemoveChildToPool(row);
                break;
            }
        }
    }
    // The stored members are pruned even when no row was found, since CanStart and PosOf go by
    // them and not by the rows. A team that is already gone is no error.
    if (currentSelectedSquadInfo)
    {
        auto& members = currentSelectedSquadInfo->Members;
        const auto found = std::find_if(members.begin(), members.end(),
                                        [teamId](const kest::proto::SquadMember& m) { return m.TeamID == teamId; });
        if (found != members.end())
        {
            members.erase(found);
        }
    }
}

// Turns a team id into the room position a kick request needs. Gives nullopt when no room is shown
// or the team is not among its members.
std::optional<std::int32_t> RoomView::PosOf(std::int64_t teamId) const
{
    if (!currentSelectedSquadInfo)
    {
        return std::nullopt;
    }
    for (const kest::proto::SquadMember& member : currentSelectedSquadInfo->Members)
    {
        if (member.TeamID == teamId)
        {
            return member.Pos;
        }
    }
    return std::nullopt;
}

// ---- the list page

void RoomView::Reset()
{
    // The casts give the braced list a single element type, so that one loop can clear all four
    // fields.
    for (uikit::TextField* field :
         {static_cast<uikit::TextField*>(TxtCreatCost), static_cast<uikit::TextField*>(TxtEnterCost),
          static_cast<uikit::TextField*>(InputRoomName), static_cast<uikit::TextField*>(InputSearchCode)})
    {
        if (field != nullptr)
        {
            field->SetText("");
        }
    }
    SetButtonEnabled(BtnSearch, false);
    SetButtonEnabled(BtnKick, false);
    if (DropDownLevel != nullptr)
    {
        DropDownLevel->SetSelectedIndex(0);
    }
    if (TxtEnterCost != nullptr)
    {
        TxtEnterCost->SetColor(kGrey);
    }
    // CreateSquad sends the selected indexes as map and food ids, so a form left untouched asks
    // for id 0 of both.
    for (uikit::List* list : {ListMap, ListFood})
    {
        if (list != nullptr)
        {
            list->SetSelectedIndex(0);
            list->ScrollToView(0);
        }
    }
    if (TxtGameTime != nullptr)
    {
        TxtGameTime->SetText(DefaultGameTime);
    }
    RefreshRoom();
}

void RoomView::RefreshRoom()
{
    if (ListPlayers != nullptr)
    {
        ListPlayers->RemoveChildrenToPool();
    }
    // The held room is dropped before the request, so that PosOf and CanStart find no room while
    // the list is on screen.
    currentSelectedSquadInfo.reset();
    if (RoomCtrl != nullptr)
    {
        RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_LIST);
    }
    if (ListRooms != nullptr)
    {
        // Emptied at once rather than on the reply, so that no outdated room can be clicked while
        // the request runs.
        ListRooms->RemoveChildrenToPool();
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::GangUpListGetREQ>();
    req->SquadID = -1;
    Send<kest::proto::GangUpListGetACK>(std::move(req),
                                        [this](kest::proto::GangUpListGetACK* ack)
                                        {
                                            const auto code = static_cast<std::int32_t>(ack->Code);
                                            if (code != 0)
                                            {
                                                engine::Log::Error(
                                                    fmt::format("GangUpListGet failed: {0}", CodeName(code)));
                                                return;
                                            }
                                            FillRooms(*ack);
                                        });
}

void RoomView::FillRooms(const kest::proto::GangUpListGetACK& ack)
{
    if (ListRooms != nullptr)
    {
        // Cleared again although RefreshRoom did so: a search reply may have added a row since
        // then, and that room would be listed twice.
        ListRooms->RemoveChildrenToPool();
    }
    // The list is copied out of the reply, which may go back to its pool after the callback, and
    // the rows are built from the copy.
    gangUps = ack.GangUpList;
    for (const kest::proto::BubbleInfo& info : gangUps)
    {
        AddRoomItem(info);
    }
}

void RoomView::SearchRoom(std::int32_t roomId)
{
    auto req = kest::proto::ProtocolObject::New<kest::proto::SearchGangUpREQ>();
    req->GangUpID = roomId;
    Send<kest::proto::SearchGangUpACK>(std::move(req),
                                       [this](kest::proto::SearchGangUpACK* ack)
                                       {
                                           // Cleared for both outcomes: a hit leaves a single row,
                                           // a miss an empty list. Refreshing brings the full list
                                           // back.
                                           if (ListRooms != nullptr)
                                           {
                                               ListRooms->RemoveChildrenToPool();
                                           }
                                           const auto code = static_cast<std::int32_t>(ack->Code);
                                           if (code == 0)
                                           {
                                               AddRoomItem(ack->GangUpInfo);
                                               return;
                                           }
                                           ShowTips(language_keys::SQUAD_NOT_FOUND);
                                           engine::Log::Error(fmt::format("SearchGangUp failed: {0}", CodeName(code)));
                                       });
}

void RoomView::OnRoomItemBtnClicked(uikit::Element* row)
{
    const auto* info = row != nullptr ? std::any_cast<kest::proto::BubbleInfo>(&row->data()) : nullptr;
    if (info == nullptr)
    {
        return;
    }
    const LoginController* session = Session();
    // Without a session the player counts as having 0 coins. A balance equal to the cost is
    // enough: 50 coins enter a room that costs 50, while 49 bring up the tip.
    const std::int64_t coin = session != nullptr ? session->Coin() : 0;
    if (coin >= info->SquadEnterCost)
    {
        JoinRoom(*info);
    }
    else
    {
        ShowTips(language_keys::COIN_NOT_ENOUGH);
    }
}

void RoomView::JoinRoom(const kest::proto::BubbleInfo& info)
{
    auto req = kest::proto::ProtocolObject::New<kest::proto::JoinGangUpREQ>();
    req->GangUpID = info.GangUpID;
    req->SquadID = info.SquadID;
    req->MatchNode = info.MatchNode;
    Send<kest::proto::JoinGangUpACK>(std::move(req),
                                     [this](kest::proto::JoinGangUpACK* ack)
                                     {
                                         const auto code = static_cast<std::int32_t>(ack->Code);
                                         if (code == 0)
                                         {
                                             if (RoomCtrl != nullptr)
                                             {
                                                 RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_DETAIL);
                                             }
                                             if (LeaderCtrl != nullptr)
                                             {
                                                 // A player who joins is not the host. OnPlayerLeave
                                                 // later reads this page to tell the two apart.
                                                 LeaderCtrl->SetSelectedIndex(LEADER_CTRL_PAGE_NORMAL);
                                             }
                                             if (BtnReady != nullptr)
                                             {
                                                 // Ready sends the button's selected state, so a
                                                 // state left from an earlier room must not carry
                                                 // over into this one.
                                                 BtnReady->SetSelected(false);
                                             }
                                             currentRoomLeaderID = ack->Info.LeaderTeamID;
                                             RefreshRoomPlayerStatus(ack->Info);
                                             if (LeaderCtrl != nullptr)
                                             {
                                                 LeaderCtrl->SetSelectedIndex(LEADER_CTRL_PAGE_NORMAL);
                                             }
                                             return;
                                         }
                                         engine::Log::Error(fmt::format("JoinGangUp failed: {0}", CodeName(code)));
                                         // Codes 250, 251 and 267 say why this room can not be
                                         // entered; each has its own text and is followed by a
                                         // fresh list. Another code gets the general connection
                                         // text and leaves the list as it is.
                                         const char* key = code == kSquadNotExists  ? language_keys::SQUAD_DISMISSED
                                                           : code == kSquadFull     ? language_keys::ROOM_FULL
                                                           : code == kGangUpExpired ? language_keys::SQUAD_GAME_STARTED
                                                                                    : nullptr;
                                         if (key == nullptr)
                                         {
                                             ShowTips(language_keys::PVP_CONNECT_ERROR);
                                             return;
                                         }
                                         ShowTips(key);
                                         // The room just refused came from the shown list, which
                                         // is therefore out of date.
                                         RefreshRoom();
                                     });
}

// ---- the detail page

void RoomView::RefreshRoomPlayerStatus(const kest::proto::SquadInfo& info)
{
    // A copy first: info may be the shown room itself.
    kest::proto::SquadInfo shown = info;
    currentSelectedSquadInfo = std::move(shown);
    currentRoomLeaderID = currentSelectedSquadInfo->LeaderTeamID;
    if (RoomCtrl != nullptr)
    {
        RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_DETAIL);
    }
    if (ListPlayers != nullptr)
    {
        // The rows are rebuilt from the stored members rather than merged, so receiving the same
        // room info twice leaves no double rows.
        ListPlayers->RemoveChildrenToPool();
    }
    if (TxtRoomCode != nullptr)
    {
        // The designed text's variable "code".
        std::string text = m_roomCodeTemplate;
        const std::string code = std::to_string(currentSelectedSquadInfo->SquadCode);
        // A template "Room {code}" with code 1234 gives "Room 1234"; the 6 replaced characters are
        // the length of "{code}". A template without the variable shows the code alone.
        const std::size_t at = text.find("{code}");
        if (at != std::string::npos)
        {
            text.replace(at, 6, code);
        }
        else
        {
            text = code;
        }
        TxtRoomCode->SetText(std::move(text));
    }
    for (const kest::proto::SquadMember& member : currentSelectedSquadInfo->Members)
    {
        AddPlayerItem(member);
    }
    // Called for its effect on the start button; the result is not needed here.
    CanStart();
}

void RoomView::OnPlayerItemClicked(uikit::Element* row)
{
    const auto* id = row != nullptr ? std::any_cast<std::int64_t>(&row->data()) : nullptr;
    if (id == nullptr)
    {
        return;
    }
    currentSelectedPlayerID = *id;
    // The player's own row can be picked, but it disables the kick button.
    SetButtonEnabled(BtnKick, *id != teamInfo.TeamID);
}

void RoomView::Kick()
{
    // Kept in a local and captured below, because another row may be picked before the reply
    // comes. The request names a position, which is looked up in the stored members.
    const std::int64_t target = currentSelectedPlayerID;
    const std::optional<std::int32_t> pos = PosOf(target);
    if (!pos)
    {
        engine::Log::Warning("RoomView: the picked player is not in the room");
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadKickREQ>();
    req->Pos = *pos;
    Send<kest::proto::SquadKickACK>(std::move(req),
                                    [this, target](kest::proto::SquadKickACK* ack)
                                    {
                                        const auto code = static_cast<std::int32_t>(ack->Code);
                                        if (code != 0)
                                        {
                                            engine::Log::Error(fmt::format("SquadKick failed: {0}", CodeName(code)));
                                            return;
                                        }
                                        // The row goes as soon as the server agrees. Should a
                                        // leave notice for the same team follow, RemovePlayerRow
                                        // finds nothing and changes nothing.
                                        RemovePlayerRow(target);
                                        CanStart();
                                    });
}

void RoomView::Ready()
{
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadSetReadyREQ>();
    // Sends the state the button has now; without a button the player is reported as not ready.
    req->IsReady = BtnReady != nullptr && BtnReady->selected();
    Send<kest::proto::SquadSetReadyACK>(std::move(req),
                                        [](kest::proto::SquadSetReadyACK* ack)
                                        {
                                            // The reply hides the loading view and logs a refusal,
                                            // but does not touch the player's row, whose ready
                                            // page is set when AddPlayerItem builds it.
                                            Views().Hide<LoadingView>();
                                            const auto code = static_cast<std::int32_t>(ack->Code);
                                            if (code != 0)
                                            {
                                                engine::Log::Error(
                                                    fmt::format("SquadSetReady failed: {0}", CodeName(code)));
                                            }
                                        });
}

void RoomView::StartMatch()
{
    // Only a refusal is handled in the reply. The overlay for a match that is ready comes from
    // EVENT_GAME_PVPREADY, not from here.
    Send<kest::proto::MatchACK>(kest::proto::ProtocolObject::New<kest::proto::MatchREQ>(),
                                [this](kest::proto::MatchACK* ack)
                                {
                                    if (static_cast<std::int32_t>(ack->Code) != 0)
                                    {
                                        ShowTips(language_keys::SQUAD_START_GAME_FAILED);
                                    }
                                });
}

void RoomView::Leave()
{
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadLeaveREQ>();
    req->RoomRemainCoin = 0;
    Send<kest::proto::SquadLeaveACK>(std::move(req),
                                     [this](kest::proto::SquadLeaveACK* ack)
                                     {
                                         const auto code = static_cast<std::int32_t>(ack->Code);
                                         if (code != 0)
                                         {
                                             engine::Log::Error(fmt::format("SquadLeave failed: {0}", CodeName(code)));
                                             return;
                                         }
                                         // The screen goes back to the list once the server has
                                         // agreed; after a refusal the player is still in the room
                                         // and it stays shown.
                                         RefreshRoom();
                                     });
}

// Decides whether the match may start and sets the start button to match, so it must run after
// each change to the members. Without a room it returns false and leaves the button untouched.
bool RoomView::CanStart()
{
    if (!currentSelectedSquadInfo)
    {
        return false;
    }
    const auto& members = currentSelectedSquadInfo->Members;
    const std::int64_t leader = currentSelectedSquadInfo->LeaderTeamID;
    // The leader need not be ready: with leader 7, team 8 ready and team 9 not, the result is
    // false until 9 is ready or leaves. The test for empty is needed because all_of is true for an
    // empty list.
    const bool can = !members.empty() && std::all_of(members.begin(), members.end(),
                                                     [leader](const kest::proto::SquadMember& m)
                                                     { return m.TeamID == leader || m.IsReady; });
    SetButtonEnabled(BtnStart, can);
    return can;
}

// ---- notices

void RoomView::OnPlayerJoin(kest::proto::SquadJoinNotifyACK* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    AddPlayerItem(msg->Member);
    // The stored members must grow along with the rows; otherwise CanStart would not wait for the
    // newcomer to be ready.
    if (currentSelectedSquadInfo)
    {
        currentSelectedSquadInfo->Members.push_back(msg->Member);
    }
    CanStart();
}

void RoomView::OnPlayerLeave(kest::proto::SquadLeaveNotifyACK* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    const std::int64_t teamId = msg->Member.TeamID;
    RemovePlayerRow(teamId);
    // When the leader leaves, the room ends for everyone in it, so the view returns to the list
    // instead of just removing a row.
    if (msg->Reason == kest::proto::SquadLeaveReason::LeaderLeave)
    {
        // The host caused this by leaving and needs no tip; the other members are told that the
        // room was dismissed.
        const bool leader = LeaderCtrl != nullptr && LeaderCtrl->selectedIndex() == LEADER_CTRL_PAGE_LEADER;
        RefreshRoom();
        if (!leader)
        {
            ShowTips(language_keys::SQUAD_DISMISSED);
        }
    }
    else if (msg->Reason == kest::proto::SquadLeaveReason::Kick && teamId == teamInfo.TeamID)
    {
        // Reached by the kicked player alone. The other members have already lost the row above
        // and stay in the room.
        RefreshRoom();
        ShowTips(language_keys::SQUAD_KICKED);
    }
    // The one who left may have been the last who was not ready, so the start button is worked out
    // again. After a RefreshRoom no room is held and this changes nothing.
    CanStart();
}

void RoomView::OnLeaderLeave(kest::proto::LeaderOfflineNortifyACK* msg)
{
    static_cast<void>(msg);
    // The page is read before RefreshRoom, which switches to the list. A player who is not inside
    // a room gets no tip, but the list is reloaded either way.
    if (RoomCtrl != nullptr && RoomCtrl->selectedIndex() == ROOM_CTRL_PAGE_DETAIL)
    {
        ShowTips(language_keys::SQUAD_DISMISSED);
    }
    RefreshRoom();
}

void RoomView::OnRoomInfo(kest::proto::SquadQueryInfoACK* msg)
{
    if (msg != nullptr)
    {
        RefreshRoomPlayerStatus(msg->Info);
    }
}

// ---- the create page

void RoomView::OnCreateBtnClicked()
{
    const kest::proto::AllConfig config = Config();
    // The level comes from the copy made on entry. A level equal to the minimum opens the form.
    if (teamInfo.NftLevel < config.CreateRoomMinLevel)
    {
        ShowTips(language_keys::LEVEL_TOO_LOW);
        return;
    }
    if (RoomCtrl != nullptr)
    {
        RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_CREATE);
    }
    if (InputRoomName != nullptr)
    {
        InputRoomName->SetText(teamInfo.Name);
    }
    lastSelectedLevel = 0;
    // Set before SetEnterCostRange, which puts this name into its log line when the range can not
    // be read.
    m_rangeName = kBrackets[0].rangeName;
    if (LevelCtrl != nullptr)
    {
        // Changing the page from code would also run OnLevelChanged; the flag makes that handler
        // return at once.
        m_settingLevel = true;
        LevelCtrl->SetSelectedIndex(0);
        m_settingLevel = false;
    }
    // Set directly, since the handler that usually brings a bracket's range was muted above.
    SetEnterCostRange(config.FirstLevelEnterRoomCost);
}

// Keeps the range text and splits it at the first '~' into inclusive limits: "100~500" gives 100
// and 500. A text without '~', with a part that is no number or with the limits reversed takes the
// error branch.
void RoomView::SetEnterCostRange(const std::string& range)
{
    enterCost = range;
    const std::size_t tilde = range.find('~');
    // The npos test matters for both halves. Without it a plain "100" would be read whole on the
    // left and, as npos + 1 wraps to 0, whole on the right, and would pass as the range 100 to
    // 100.
    const std::optional<std::int32_t> low =
        tilde == std::string::npos ? std::nullopt : kest::Util::ParseInt32(std::string_view(range).substr(0, tilde));
    const std::optional<std::int32_t> high =
        tilde == std::string::npos ? std::nullopt : kest::Util::ParseInt32(std::string_view(range).substr(tilde + 1));
    if (low && high && *low <= *high)
    {
        enterCostMinLimit = *low;
        enterCostMaxLimit = *high;
    }
    else
    {
        // No cost fits a bracket whose range can not be read.
        engine::Log::Error(fmt::format("RoomView: {0} is no \"min~max\" range: \"{1}\"", m_rangeName, range));
        // With the limits crossed, ValidateEnterCost refuses whatever is typed: a cost below the
        // largest int32 is too low, and the largest itself is too high.
        enterCostMinLimit = std::numeric_limits<std::int32_t>::max();
        enterCostMaxLimit = std::numeric_limits<std::int32_t>::min();
    }
    ResetEnterCostText();
}

// Puts the range text into the field as a grey hint. It is the same field the cost is typed into,
// so this also discards what the player entered.
void RoomView::ResetEnterCostText()
{
    if (TxtEnterCost != nullptr)
    {
        TxtEnterCost->SetText(enterCost);
        TxtEnterCost->SetColor(kGrey);
    }
}

void RoomView::OnLevelChanged()
{
    // The flag is set while code moves the page itself, so only a change by the player goes
    // through the level check.
    if (m_settingLevel || LevelCtrl == nullptr)
    {
        return;
    }
    const int page = LevelCtrl->selectedIndex();
    // A page outside the table, such as -1 for no selection, keeps the range in force and just
    // resets the typed cost.
    if (page < 0 || page >= static_cast<int>(kBrackets.size()))
    {
        SetEnterCostRange(enterCost);
        return;
    }
    // One copy serves both the limit and the range, so the two come from the same configuration.
    const kest::proto::AllConfig config = Config();
    const Bracket& bracket = kBrackets[static_cast<std::size_t>(page)];
    if (teamInfo.NftLevel >= config.*bracket.limit)
    {
        // Remembers accepted pages only, as the place to return to after a refusal.
        lastSelectedLevel = page;
        m_rangeName = bracket.rangeName;
        SetEnterCostRange(config.*bracket.range);
        return;
    }
    CreateRoomLevelLowParam param;
    param.Content = Text(language_keys::CREATE_ROOM_LEVEL_LOW);
    // The callback is handed to another view and may run after this one is gone, hence the token.
    const std::weak_ptr<const void> alive = Lifetime();
    // Back to the last accepted bracket, whichever it was, so that the form and the room agree.
    param.Callback = [this, alive]
    {
        if (alive.expired() || LevelCtrl == nullptr)
        {
            return;
        }
        // Muted, because going back to an accepted page must not start another check and reset.
        m_settingLevel = true;
        LevelCtrl->SetSelectedIndex(lastSelectedLevel);
        m_settingLevel = false;
    };
    Views().Push<TipsView>(mox::ui::MakeParam<CreateRoomLevelLowParam>(std::move(param)));
    // The refused bracket's range is never taken over. With level 3, page 0 accepted and a limit
    // of 5 on page 2, picking page 2 keeps the range of page 0, and the callback moves the page
    // back to 0.
    SetEnterCostRange(enterCost);
}

void RoomView::OnEnterCostFocusOut()
{
    const std::optional<std::int32_t> cost = ReadInt(TxtEnterCost);
    if (!cost)
    {
        ShowTips(language_keys::INVALID_INPUT);
        ResetEnterCostText();
        return;
    }
    // A cost out of range needs no branch here: ValidateEnterCost has then shown the tip and put
    // the grey range back.
    if (ValidateEnterCost(*cost) && TxtEnterCost != nullptr)
    {
        TxtEnterCost->SetColor(kYellow);
    }
}

// Checks against the limits set by SetEnterCostRange. A refusal does more than return false: it
// shows a tip and replaces the typed text with the range.
bool RoomView::ValidateEnterCost(std::int32_t cost)
{
    // Both limits are allowed: with 100~500, 99 is too low, 100 and 500 pass, and 501 is too high.
    const char* key = cost < enterCostMinLimit   ? language_keys::ENTER_COST_TOO_LOW
                      : cost > enterCostMaxLimit ? language_keys::ENTER_COST_TOO_HIGH
                                                 : nullptr;
    if (key == nullptr)
    {
        return true;
    }
    ShowTips(key);
    ResetEnterCostText();
    return false;
}

std::string RoomView::GameTimeInvalidText() const
{
    const std::string text = Text(language_keys::GAME_TIME_INVALID);
    // The pattern comes from the language texts and is not checked until it runs. If its
    // placeholders do not fit the two numbers, fmt throws and the raw text is shown instead.
    try
    {
        return fmt::format(fmt::runtime(text), 1, Config().GameMaxTimeLimit);
    }
    catch (const fmt::format_error&)
    {
        return text;
    }
}

void RoomView::OnGameTimeFocusOut()
{
    const std::optional<std::int32_t> minutes = ReadInt(TxtGameTime);
    // Accepts 1 up to and including the limit. With a limit of 30, both 0 and 31 are replaced by
    // the default time, and the tip names the allowed range.
    if (!minutes || *minutes <= 0 || *minutes > Config().GameMaxTimeLimit)
    {
        if (TxtGameTime != nullptr)
        {
            TxtGameTime->SetText(DefaultGameTime);
        }
        Views().Push<TipsView>(std::any(GameTimeInvalidText()));
    }
}

// Checks step by step and stops at the first failure: the cost must be a number, lie within the
// bracket and be covered by the player's coins. A bad game time does not stop the creation.
void RoomView::OnBtnCreateOKClicked()
{
    const std::optional<std::int32_t> cost = ReadInt(TxtEnterCost);
    if (!cost)
    {
        ShowTips(language_keys::ENTER_COST_INVALID);
        return;
    }
    if (!ValidateEnterCost(*cost))
    {
        return;
    }
    const LoginController* session = Session();
    // The host must be able to pay the entry cost as well; a missing session counts as 0 coins.
    if ((session != nullptr ? session->Coin() : 0) < *cost)
    {
        ShowTips(language_keys::COIN_NOT_ENOUGH);
        return;
    }
    // Runs before CreateSquad because it may rewrite the field: a bad time becomes the default,
    // the tip is shown, and the room is then created with that default.
    OnGameTimeFocusOut();
    CreateSquad();
}

void RoomView::CreateSquad()
{
    // The fields are read again rather than passed in, so that a game time just corrected is the
    // one sent.
    const std::optional<std::int32_t> cost = ReadInt(TxtEnterCost);
    const std::optional<std::int32_t> minutes = ReadInt(TxtGameTime);
    const std::optional<std::int32_t> players = ReadInt(TxtPlayerCount);
    if (!cost || !minutes || !players)
    {
        ShowTips(language_keys::INVALID_INPUT);
        ResetEnterCostText();
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadCreateREQ>();
    req->SquadName = InputRoomName != nullptr ? InputRoomName->text() : std::string();
    req->EnterCost = *cost;
    // A selection of -1 becomes bracket 0.
    req->LevelLimit = LevelCtrl != nullptr ? std::max(LevelCtrl->selectedIndex(), 0) : 0;
    req->PlayerCount = *players;
    // The list index is the map id itself. The clamp turns -1, no selection, into 0 and caps the
    // id at the highest allowed; the food id below is treated the same way.
    req->MapId = std::clamp(ListMap != nullptr ? ListMap->selectedIndex() : 0, 0, MaxMapId);
    req->FoodTypeId = std::clamp(ListFood != nullptr ? ListFood->selectedIndex() : 0, 0, MaxFoodTypeId);
    // Turns minutes into seconds, so 10 become 600. The product is made in 64 bits and then
    // capped, since 40,000,000 minutes would give 2,400,000,000, which does not fit an int32.
    req->GameTime = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{*minutes} * 60, 0, std::numeric_limits<std::int32_t>::max()));
    // What the publishing needs of the request, which goes to its pool once sent.
    auto publish = kest::proto::ProtocolObject::New<kest::proto::CreateGangUpREQ>();
    publish->SquadName = req->SquadName;
    publish->EnterRoomCost = req->EnterCost;
    publish->LevelLimit = req->LevelLimit;
    publish->PlayerCount = req->PlayerCount;
    publish->MapId = req->MapId;
    publish->FoodTypeId = req->FoodTypeId;
    publish->InRoom = 1;
    // The callback must own the second request until the first is answered, and std::function
    // needs a callable that can be copied. The shared holder allows both, and the request is moved
    // out of it when sent.
    auto shared = std::make_shared<client::PoolPtr<kest::proto::CreateGangUpREQ>>(std::move(publish));
    Send<kest::proto::SquadCreateACK>(
        std::move(req),
        [this, shared](kest::proto::SquadCreateACK* ack)
        {
            const auto code = static_cast<std::int32_t>(ack->Code);
            if (code != 0)
            {
                engine::Log::Error(fmt::format("SquadCreate failed: {0}", CodeName(code)));
                // This refusal is put down to the entry cost and shown to the player, who is still
                // on the create page and can change it.
                if (code == kInvalidArgument)
                {
                    ShowTips(language_keys::ENTER_COST_INVALID);
                }
                return;
            }
            if (RoomCtrl != nullptr)
            {
                RoomCtrl->SetSelectedIndex(ROOM_CTRL_PAGE_DETAIL);
            }
            if (LeaderCtrl != nullptr)
            {
                // Marks the player as the host, which OnPlayerLeave relies on when the room is
                // dismissed.
                LeaderCtrl->SetSelectedIndex(LEADER_CTRL_PAGE_LEADER);
            }
            if (BtnReady != nullptr)
            {
                BtnReady->SetSelected(false);
            }
            // No player of the new room has been picked yet; clicking another player's row enables
            // the button.
            SetButtonEnabled(BtnKick, false);
            (*shared)->SquadID = ack->Info.SquadID;
            (*shared)->SquadCode = ack->Info.SquadCode;
            // Publishing has to wait for the first reply, because the room's id and code come with
            // it. The request leaves the holder here, so this callback can send it just once.
            Send<kest::proto::CreateGangUpACK>(
                std::move(*shared),
                [this](kest::proto::CreateGangUpACK* published)
                {
                    const auto done = static_cast<std::int32_t>(published->Code);
                    if (done == 0)
                    {
                        engine::Log::Info(fmt::format("cost ----{0}", published->ChatInfo.SquadEnterCost));
                        // Creating and publishing do not fill the player list; this third request
                        // fetches the room and shows its members.
                        QueryRoom(published->ChatInfo.SquadID);
                    }
                    else
                    {
                        engine::Log::Error(fmt::format("CreateGangUp failed: {0}", CodeName(done)));
                    }
                    engine::Log::Info("room published");
                });
        });
}

void RoomView::QueryRoom(std::int64_t squadId)
{
    // Rows of an earlier room go at once, not just when the reply comes; after a failed query the
    // list stays empty.
    if (ListPlayers != nullptr)
    {
        ListPlayers->RemoveChildrenToPool();
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::SquadQueryInfoREQ>();
    req->SquadID = squadId;
    Send<kest::proto::SquadQueryInfoACK>(std::move(req),
                                         [this](kest::proto::SquadQueryInfoACK* ack)
                                         {
                                             const auto code = static_cast<std::int32_t>(ack->Code);
                                             if (code != 0)
                                             {
                                                 engine::Log::Error(
                                                     fmt::format("SquadQueryInfo failed: {0}", CodeName(code)));
                                                 return;
                                             }
                                             // Ends in the same method as a join or a room info
                                             // notice, so the host's screen is built the same way
                                             // as a guest's.
                                             RefreshRoomPlayerStatus(ack->Info);
                                         });
}

} // namespace client
