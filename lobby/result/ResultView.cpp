/*
 * Fills the end-of-match screen and, for the host of a room, asks the server for the settlement
 * until it is final; it also runs the reconnect prompt, whose buttons call actions handed in on
 * entry. OnInjected hooks the buttons once, while OnEnter reads the data afresh on each entry. The
 * polling hangs on pendingGameId: OnEnter sets it, PollRoomSettlement sends it and compares it
 * with the reply, and StopRoomSettlementPolling zeroes it, so that a late reply is dropped.
 * Leaving or destroying the result screen stops the polling too.
 */
#include "lobby/result/ResultView.hpp"

#include <fmt/format.h>

#include <utility>

#include "framework/core/TimerUtil.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{
using lobby_access::Session;
using lobby_access::Views;

void SetPage(uikit::StateController* controller, int page)
{
    if (controller != nullptr)
    {
        controller->SetSelectedIndex(page);
    }
}

void SetText(uikit::TextField* field, const std::string& text)
{
    if (field != nullptr)
    {
        field->SetText(text);
    }
}
} // namespace

// ---- ResultView

void ResultView::OnInjected()
{
    BaseView::OnInjected();
    // A second run would add the click handler again, and one click would then push the lobby
    // twice.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnMenu, [this] { OnMenuButtonClicked(); });
}

void ResultView::OnEnter()
{
    // 1. The texts, and the screen's data.
    BaseView::OnEnter();
    // Comes before the data check, so that an entry without a result can not leave the former
    // game's timer running.
    StopRoomSettlementPolling();
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing.
    const auto* param = std::any_cast<ResultParam>(&Data());
    if (param == nullptr)
    {
        engine::Log::Error("ResultView: entered without a match result");
        return;
    }
    const ResultParam result = *param;
    // 2. and 3.
    SetText(TxtCoin, std::to_string(result.AwardCoin));
    SetText(TxtCoin1, std::to_string(result.AwardCoin));
    const std::string bonusText = std::to_string(result.Bonus) + LanguageHelper::GetLanguage(language_keys::BONUS);
    if (result.IsLeader && result.GameID > 0)
    {
        // 4. The host of a room waits for the room's settlement.
        SetPage(CtrlBounus, 1);
        // With a Bonus of 50 the line reads 50, the bonus text, a space, "..." and the hosts text;
        // with 0 it starts at the dots.
        m_prefix = result.Bonus > 0 ? bonusText + " " : std::string();
        m_hostsLabel = LanguageHelper::GetLanguage(language_keys::HOSTS);
        SetText(TxtBounus, m_prefix + "..." + m_hostsLabel);
        pendingGameId = result.GameID;
        const std::weak_ptr<const void> alive = Lifetime();
        kest::TimerUtil::AddTimer(RoomSettlementTimer, RoomSettlementIntervalMs, RoomSettlementIntervalMs,
                                  [this, alive]
                                  {
                                      if (!alive.expired())
                                      {
                                          PollRoomSettlement();
                                      }
                                  });
        // The timer's first tick is a full interval away, so the first question goes out at once.
        PollRoomSettlement();
    }
    else
    {
        // 5.
        SetText(TxtBounus, bonusText);
        SetPage(CtrlBounus, result.Bonus > 0 ? 1 : 0);
    }
    // 6. The balance, without the coin event: the lobby reads it again on entry.
    if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
    {
        session->TeamInfo->Coin += result.Bonus;
    }
    // 7.
    SetPage(LimitCtrl, result.Limitted ? 1 : 0);
}

void ResultView::OnExit()
{
    StopRoomSettlementPolling();
}

void ResultView::OnDestroy()
{
    StopRoomSettlementPolling();
}

void ResultView::StopRoomSettlementPolling()
{
    pendingGameId = 0;
    kest::TimerUtil::DelTimer(RoomSettlementTimer);
}

void ResultView::OnMenuButtonClicked()
{
    Views().Push<MainView>();
}

void ResultView::PollRoomSettlement()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    // A tick without a ready messenger is simply skipped; the timer stays armed and the next tick
    // tries again.
    if (manager == nullptr || manager->GameMsger() == nullptr || !manager->GameMsger()->IsReady() || pendingGameId == 0)
    {
        return;
    }
    auto req = kest::proto::ProtocolObject::New<kest::proto::RoomSettlementREQ>();
    req->GameID = pendingGameId;
    const std::weak_ptr<const void> alive = Lifetime();
    manager->Request<kest::proto::RoomSettlementACK>(
        std::move(req),
        [this, alive](kest::proto::RoomSettlementACK* ack)
        {
            if (alive.expired() || ack == nullptr)
            {
                return;
            }
            // The id is compared again because the screen may have changed since the question: a
            // reply for game 7 is dropped once game 8 is pending. A settlement that is not final
            // leaves the timer running.
            if (pendingGameId == 0 || ack->GameID != pendingGameId || !ack->Finalized)
            {
                return;
            }
            // The amount takes the place of the dots, between the prefix and label kept from
            // OnEnter.
            SetText(TxtBounus, m_prefix + std::to_string(ack->LeaderBonus) + m_hostsLabel);
            StopRoomSettlementPolling();
        });
}

// ---- ReconnectWindow

void ReconnectWindow::OnInjected()
{
    BaseView::OnInjected();
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnConfirm,
             [this]
             {
                 // A copy: the action may push the window again, which takes new actions.
                 const ReconnectParam param = m_param;
                 if (param.OnReconnect)
                 {
                     param.OnReconnect();
                 }
             });
    AddClick(BtnCancel,
             [this]
             {
                 const ReconnectParam param = m_param;
                 if (param.OnDisconnect)
                 {
                     param.OnDisconnect();
                 }
             });
}

void ReconnectWindow::OnEnter()
{
    BaseView::OnEnter();
    if (ViewComponent() != nullptr)
    {
        ViewComponent()->SetSortingOrder(SortingOrder);
    }
    const auto* param = std::any_cast<ReconnectParam>(&Data());
    // Without data the actions become empty, so the buttons do nothing rather than run those of an
    // earlier entry.
    m_param = param != nullptr ? *param : ReconnectParam{};
    if (param == nullptr)
    {
        engine::Log::Error("ReconnectWindow: entered without its two actions");
    }
}

} // namespace client
