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
#include "net/proto/EconomyMessages.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/List.hpp"

namespace client
{

class HistoryController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(HistoryController, "HistoryController")
};

// The match history (component "HistoryWindow"): the player's recent matches with the coins spent, won and the
// difference, one row of ListHistory each, as the game server lists them. Entering asks for the list with the
// busy indicator running; its reply, or no reply within the request time-out, stops it. Exclusive, cached. Main
// thread only.
class HistoryView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(HistoryView, "HistoryView")
public:
    using Self = HistoryView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "HistoryWindow"};
    // The most records asked for.
    static constexpr std::int32_t RecordCount = 1000;
    // The busy indicator's transition.
    static constexpr const char* WaitingTransition = "t0";
    // The timer that gives up on the reply.
    static constexpr const char* TimeoutTimer = "HistoryView.BattleCoinRecordListREQ";
    // The profit: red for none or a loss, green for a gain.
    static constexpr const char* LossFormat = "[Color=#FF0000]{0}[/Color]";
    static constexpr const char* GainFormat = "[Color=#00FF00]{0}[/Color]";

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnBack", &Self::BtnBack);
        b.Field("ListHistory", &Self::ListHistory);
        b.Field("ComWating", &Self::ComWating);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<HistoryController>();
    }

    void OnInjected() override;
    // Texts, the busy indicator, the request.
    void OnEnter() override;
    // Gives up waiting: the reply that may still come fills the list it finds.
    void OnExit() override;
    void OnDestroy() override;

    // BattleCoinRecordListREQ {RecordCount}; the reply, or the time-out, stops the busy indicator.
    void ReqHistory();
    // One row per record, in the order received, from the list's pool.
    void RefreshList(const kest::proto::BattleCoinRecordListACK& ack);

    // "yyyy-MM-dd HH:mm" of Unix seconds in the device's time zone; empty for a time the calendar can not hold.
    static std::string FormatTime(std::int64_t unixSeconds);
    // The difference gain - cost (wrapping) in its colour.
    static std::string FormatProfit(std::int64_t consume, std::int64_t gain);

    uikit::Button* BtnBack = nullptr;
    uikit::List* ListHistory = nullptr;
    uikit::Component* ComWating = nullptr;

private:
    void ShowWaiting(bool shown);
    void OnReply(const kest::proto::BattleCoinRecordListACK& ack);

    bool m_wired = false;
};

} // namespace client
