#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/EventHandler.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "match/flow/MatchRecords.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/ComboBox.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/TextInput.hpp"

namespace client
{

// The rooms screen's controller: no state and no behaviour.
class RoomController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(RoomController, "RoomController")
};

// One row of the room list (designed component "RoomItem"); the row's data() holds the room's BubbleInfo.
class RoomItem : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(RoomItem, "RoomItem")
public:
    using Self = RoomItem;
    using Super = mox::ui::BaseComponent;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtName", &Self::TxtName);
        b.Field("TxtPlayerCount", &Self::TxtPlayerCount);
        b.Field("TxtCost", &Self::TxtCost);
        b.Field("LevelCtrl", &Self::LevelCtrl);
        b.Field("LoaderMap", &Self::LoaderMap);
        b.Field("LoaderFood", &Self::LoaderFood);
    }

    // Fills the row from a published room.
    void Fill(const kest::proto::BubbleInfo& info);

    void SetLevelLimit(std::int32_t level);
    void SetRoomCost(std::int32_t cost);
    void SetPlayerCount(std::int32_t count);
    void SetMapId(std::int32_t id);
    void SetFoodTypeId(std::int32_t id);

    std::int64_t RoomId = 0;
    std::string LeadName;

    uikit::TextField* TxtName = nullptr;
    uikit::TextField* TxtPlayerCount = nullptr;
    uikit::TextField* TxtCost = nullptr;
    uikit::StateController* LevelCtrl = nullptr;
    uikit::Loader* LoaderMap = nullptr;
    uikit::Loader* LoaderFood = nullptr;
};

// One row of a room's members (designed component "RoomPlayerItem"); the row's data() holds the member's team
// id (std::int64_t).
class RoomPlayerItem : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(RoomPlayerItem, "RoomPlayerItem")
public:
    using Self = RoomPlayerItem;
    using Super = mox::ui::BaseComponent;
    static constexpr int READY_CTRL_PAGE_READY = 0;
    static constexpr int READY_CTRL_PAGE_WATING = 1;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtPlayerName", &Self::TxtPlayerName);
        b.Field("LevelCtrl", &Self::LevelCtrl);
        b.Field("ReadyCtrl", &Self::ReadyCtrl);
    }

    uikit::TextField* TxtPlayerName = nullptr;
    uikit::StateController* LevelCtrl = nullptr;
    uikit::StateController* ReadyCtrl = nullptr;
};

// The rooms screen (component "Room"): the list of published rooms, the create form and the room the player is
// in. Every request shows the waiting overlay; its reply, or a time-out of the game messenger's time-out plus a
// second, hides it. Main thread only.
class RoomView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(RoomView, "RoomView")
public:
    using Self = RoomView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Room"};

    static constexpr int ROOM_CTRL_PAGE_LIST = 0;
    static constexpr int ROOM_CTRL_PAGE_CREATE = 1;
    static constexpr int ROOM_CTRL_PAGE_DETAIL = 2;
    static constexpr int LEADER_CTRL_PAGE_NORMAL = 0;
    static constexpr int LEADER_CTRL_PAGE_LEADER = 1;
    // The highest map and food indexes a room is made with.
    static constexpr std::int32_t MaxMapId = 7;
    static constexpr std::int32_t MaxFoodTypeId = 5;
    // The match length the form falls back to, in minutes.
    static constexpr const char* DefaultGameTime = "2";
    // The prefix of the request time-out timers ("RoomView.JoinGangUpREQ").
    static constexpr const char* TimerPrefix = "RoomView.";

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("RoomCtrl", &Self::RoomCtrl);
        b.Field("LevelCtrl", &Self::LevelCtrl);
        b.Field("LeaderCtrl", &Self::LeaderCtrl);
        b.Field("BtnBack", &Self::BtnBack);
        b.Field("BtnRefresh", &Self::BtnRefresh);
        b.Field("BtnCreate", &Self::BtnCreate);
        b.Field("BtnSearch", &Self::BtnSearch);
        b.Field("ListRooms", &Self::ListRooms);
        b.Field("InputSearchCode", &Self::InputSearchCode);
        b.Field("InputRoomName", &Self::InputRoomName);
        b.Field("TxtEnterCost", &Self::TxtEnterCost);
        b.Field("TxtGameTime", &Self::TxtGameTime);
        b.Field("TxtPlayerCount", &Self::TxtPlayerCount);
        b.Field("TxtCreatCost", &Self::TxtCreatCost);
        b.Field("DropDownLevel", &Self::DropDownLevel);
        b.Field("ListMap", &Self::ListMap);
        b.Field("ListFood", &Self::ListFood);
        b.Field("BtnCancell", &Self::BtnCancell);
        b.Field("BtnCreateOK", &Self::BtnCreateOK);
        b.Field("ListPlayers", &Self::ListPlayers);
        b.Field("BtnLeave", &Self::BtnLeave);
        b.Field("BtnKick", &Self::BtnKick);
        b.Field("BtnStart", &Self::BtnStart);
        b.Field("BtnReady", &Self::BtnReady);
        b.Field("TxtRoomCode", &Self::TxtRoomCode);
        b.Field("ComWating", &Self::ComWating);
    }

    RoomView();
    ~RoomView() override;

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<RoomController>();
    }

    void OnCreate() override;
    void OnInjected() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;

    // The server's squad notices: each broadcasts its message with its event id (0 to 3). Listeners copy what
    // they keep: the message goes back to its pool after the broadcast.
    static void OnSquadJoinNotifyAck(kest::proto::SquadJoinNotifyACK* msg);
    static void OnSquadLeaveNotifyAck(kest::proto::SquadLeaveNotifyACK* msg);
    static void OnLeaderOfflineNortifyACK(kest::proto::LeaderOfflineNortifyACK* msg);
    static void OnSquadQueryInfoACK(kest::proto::SquadQueryInfoACK* msg);

    // A match description from a match-ready notice with only the game id, address, token and players. Nothing
    // calls it.
    static MatchDataInfo SetMatchData(const kest::proto::PVPReadyACK& ack);

    void Reset();
    void RefreshRoom();
    // The room list of a GangUpListGetACK with code 0: kept in gangUps, one RoomItem row each (rows and their
    // items come from the list's pool once made).
    void FillRooms(const kest::proto::GangUpListGetACK& ack);
    std::size_t RoomItemsMade() const { return m_roomItems.size(); }
    void SearchRoom(std::int32_t roomId);
    void OnRoomItemBtnClicked(uikit::Element* row);
    void JoinRoom(const kest::proto::BubbleInfo& info);
    void RefreshRoomPlayerStatus(const kest::proto::SquadInfo& info);
    void OnPlayerItemClicked(uikit::Element* row);
    void Kick();
    void Ready();
    void StartMatch();
    void Leave();
    // Whether the shown room may start: a room with members, each of them ready but the leader. Sets BtnStart.
    bool CanStart();

    // The create page.
    void OnCreateBtnClicked();
    void SetEnterCostRange(const std::string& range);
    void OnLevelChanged();
    void OnEnterCostFocusOut();
    bool ValidateEnterCost(std::int32_t cost);
    void OnGameTimeFocusOut();
    void OnBtnCreateOKClicked();
    void CreateSquad();

    uikit::StateController* RoomCtrl = nullptr;
    uikit::StateController* LevelCtrl = nullptr;
    uikit::StateController* LeaderCtrl = nullptr;
    uikit::Button* BtnBack = nullptr;
    uikit::Button* BtnRefresh = nullptr;
    uikit::Button* BtnCreate = nullptr;
    uikit::Button* BtnSearch = nullptr;
    uikit::List* ListRooms = nullptr;
    uikit::TextInput* InputSearchCode = nullptr;
    uikit::TextInput* InputRoomName = nullptr;
    uikit::TextInput* TxtEnterCost = nullptr;
    uikit::TextInput* TxtGameTime = nullptr;
    uikit::TextField* TxtPlayerCount = nullptr;
    uikit::TextField* TxtCreatCost = nullptr;
    uikit::ComboBox* DropDownLevel = nullptr;
    uikit::List* ListMap = nullptr;
    uikit::List* ListFood = nullptr;
    uikit::Button* BtnCancell = nullptr;
    uikit::Button* BtnCreateOK = nullptr;
    uikit::List* ListPlayers = nullptr;
    uikit::Button* BtnLeave = nullptr;
    uikit::Button* BtnKick = nullptr;
    uikit::Button* BtnStart = nullptr;
    uikit::Button* BtnReady = nullptr;
    uikit::TextField* TxtRoomCode = nullptr;
    uikit::Component* ComWating = nullptr;

    // View state.
    std::int64_t currentRoomLeaderID = 0;
    std::int64_t currentSelectedPlayerID = 0;
    std::optional<kest::proto::SquadInfo> currentSelectedSquadInfo;
    std::vector<kest::proto::BubbleInfo> gangUps;
    kest::proto::TeamInfo teamInfo;
    std::int32_t lastSelectedLevel = 0;
    std::int32_t enterCostMinLimit = 0;
    std::int32_t enterCostMaxLimit = 0;
    std::string enterCost;

private:
    // Shows the overlay, sends the request and arms its time-out; the reply disarms it and hides the overlay
    // before onReply runs.
    template <class Ack, class Req>
    void Send(client::PoolPtr<Req> req, std::function<void(Ack*)> onReply);
    void ShowWaiting(bool shown);
    void ShowTips(const char* key);
    kest::proto::AllConfig Config() const;
    void AddRoomItem(const kest::proto::BubbleInfo& info);
    void AddPlayerItem(const kest::proto::SquadMember& member);
    void RemovePlayerRow(std::int64_t teamId);
    // The member's Pos in the shown room.
    std::optional<std::int32_t> PosOf(std::int64_t teamId) const;
    void SetButtonEnabled(uikit::Button* button, bool enabled);
    void ResetEnterCostText();
    std::string GameTimeInvalidText() const;
    void OnSearchInputChanged();
    // Shows the published room: its members from the server.
    void QueryRoom(std::int64_t squadId);

    void OnPlayerJoin(kest::proto::SquadJoinNotifyACK* msg);
    void OnPlayerLeave(kest::proto::SquadLeaveNotifyACK* msg);
    void OnLeaderLeave(kest::proto::LeaderOfflineNortifyACK* msg);
    void OnRoomInfo(kest::proto::SquadQueryInfoACK* msg);

    mox::events::EventHandler<kest::proto::SquadJoinNotifyACK*> m_onJoin;
    mox::events::EventHandler<kest::proto::SquadLeaveNotifyACK*> m_onLeave;
    mox::events::EventHandler<kest::proto::LeaderOfflineNortifyACK*> m_onLeaderLeave;
    mox::events::EventHandler<kest::proto::SquadQueryInfoACK*> m_onRoomInfo;
    mox::events::EventHandler<> m_onPvpReady;
    bool m_listening = false;
    bool m_wired = false;
    // Set while the view itself moves LevelCtrl: no level check then.
    bool m_settingLevel = false;
    // The configuration field the shown range came from, for the error line of a bad range.
    std::string_view m_rangeName = "FirstLevelEnterRoomCost";
    std::string m_roomCodeTemplate;
    std::unordered_map<const uikit::Element*, std::unique_ptr<RoomItem>> m_roomItems;
    std::unordered_map<const uikit::Element*, std::unique_ptr<RoomPlayerItem>> m_playerItems;
    std::vector<std::string> m_timers;
};

} // namespace client
