#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "match/flow/MatchScreens.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{

// What the result screen shows: the fields of the server's end-of-match reply and the match's game id (0 outside
// a networked match). A copy, so that the pooled reply can go back to its pool after its callback.
struct ResultParam
{
    std::int32_t AwardCoin = 0;
    bool Limitted = false;
    std::int32_t Bonus = 0;
    bool IsLeader = false;
    std::int32_t LeaderBonus = 0;
    std::int64_t GameID = 0;
};

// The result screen's controller; nothing reads its values.
class ResultController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(ResultController, "ResultController")
public:
    std::int64_t UserId = 0;
    std::string UserName;
    kest::proto::TeamInfo TeamInfo;
};

// The result screen (component "Result"): the coins the match gave and, for the host of a room, the room's
// settlement, asked every 2 s until the server has it final. Its data is a ResultParam. Main thread only.
class ResultView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(ResultView, "ResultView")
public:
    using Self = ResultView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Result"};
    static constexpr const char* RoomSettlementTimer = "ResultView.RoomSettlement";
    static constexpr std::int32_t RoomSettlementIntervalMs = 2000;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnMenu", &Self::BtnMenu);
        b.Field("TxtCoin", &Self::TxtCoin, "Result.TxtCoin");
        b.Field("TxtCoin1", &Self::TxtCoin1, "Result.TxtCoin1");
        b.Field("TxtBounus", &Self::TxtBounus, "Result.TxtBounus");
        b.Field("CtrlBounus", &Self::CtrlBounus, "Result.CtrlBounus");
        b.Field("LimitCtrl", &Self::LimitCtrl);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<ResultController>();
    }

    void OnInjected() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;

    void StopRoomSettlementPolling();
    void OnMenuButtonClicked();
    std::int64_t PendingGameId() const { return pendingGameId; }

    uikit::Button* BtnMenu = nullptr;
    uikit::TextField* TxtCoin = nullptr;
    uikit::TextField* TxtCoin1 = nullptr;
    uikit::TextField* TxtBounus = nullptr;
    uikit::StateController* CtrlBounus = nullptr;
    uikit::StateController* LimitCtrl = nullptr;

private:
    void PollRoomSettlement();

    std::int64_t pendingGameId = 0;
    std::string m_prefix;
    std::string m_hostsLabel;
    bool m_wired = false;
};

// The reconnection window's controller: empty.
class ReconnectController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(ReconnectController, "ReconnectController")
};

// Whether to try the match connection again (component "ReconnectWindow"): above every other screen, over the
// match screen (not exclusive). Its data is a ReconnectParam; the buttons run its actions, which decide whether
// the window closes. Main thread only.
class ReconnectWindow : public mox::ui::BaseView
{
    MOX_TYPE_NAME(ReconnectWindow, "ReconnectWindow")
public:
    using Self = ReconnectWindow;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ReconnectWindow"};
    static constexpr int SortingOrder = 9999;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnCancel", &Self::BtnCancel);
        b.Field("BtnConfirm", &Self::BtnConfirm);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<ReconnectController>();
    }
    bool Exclusive() const override { return false; }

    void OnInjected() override;
    void OnEnter() override;

    uikit::Button* BtnCancel = nullptr;
    uikit::Button* BtnConfirm = nullptr;

private:
    // The entry's actions (copied from the data on entry).
    ReconnectParam m_param;
    bool m_wired = false;
};

} // namespace client
