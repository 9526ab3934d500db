/*
 * Fetches the player's coin records when the screen opens and shows one list row per record.
 * Entering shows the waiting sign and sends the request; the reply or a named timeout timer then
 * hides the sign, whichever comes first. A good reply rebuilds the list, while a failed one opens
 * a tips view and leaves the rows as they were. Both callbacks hold a raw this, so they test a
 * lifetime token before touching the view.
 */
#include "lobby/history/HistoryView.hpp"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <limits>

#include "framework/core/TimerUtil.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/Log.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{
namespace
{
using lobby_access::CodeName;
using lobby_access::RequestTimeoutMs;
using lobby_access::Views;

// Null when the child is missing or is not a text field, so callers have one case to test.
uikit::TextField* RowText(uikit::Component& row, const char* name)
{
    return dynamic_cast<uikit::TextField*>(row.GetChild(name));
}

// Accepts null so that the result of RowText can be passed straight in. The flush has to follow
// SetVar to cover the new value.
void SetCount(uikit::TextField* field, std::int64_t count)
{
    if (field != nullptr)
    {
        field->SetVar("count", std::to_string(count));
        field->FlushVars();
    }
}
} // namespace

void HistoryView::OnInjected()
{
    BaseView::OnInjected();
    // A repeated injection stops here; otherwise BtnBack would gain a second click handler and
    // push MainView twice.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnBack, [] { Views().Push<MainView>(); });
}

void HistoryView::OnEnter()
{
    BaseView::OnEnter();
    // Must come before ReqHistory, which hides the sign again at once when there is no messenger.
    // In the other order the sign would stay up with no timer to clear it.
    ShowWaiting(true);
    ReqHistory();
}

void HistoryView::OnExit()
{
    kest::TimerUtil::DelTimer(TimeoutTimer);
}

void HistoryView::OnDestroy()
{
    kest::TimerUtil::DelTimer(TimeoutTimer);
}

void HistoryView::ShowWaiting(bool shown)
{
    if (ComWating == nullptr)
    {
        return;
    }
    ComWating->SetVisible(shown);
    if (uikit::Transition* turning = ComWating->GetTransition(WaitingTransition))
    {
        if (shown)
        {
            turning->Play();
        }
        else
        {
            turning->Stop();
        }
    }
}

void HistoryView::ReqHistory()
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        engine::Log::Error("HistoryView: no messenger for BattleCoinRecordListREQ");
        ShowWaiting(false);
        return;
    }
    const std::weak_ptr<const void> alive = Lifetime();
    // Drops the timer of an earlier request, so that it cannot cut short the wait for this one.
    kest::TimerUtil::DelTimer(TimeoutTimer);
    kest::TimerUtil::AddTimer(TimeoutTimer, RequestTimeoutMs(), 0,
                              [this, alive]
                              {
                                  if (alive.expired())
                                  {
                                      return;
                                  }
                                  ShowWaiting(false);
                                  engine::Log::Error("request timed out: BattleCoinRecordListREQ");
                              });
    auto req = kest::proto::ProtocolObject::New<kest::proto::BattleCoinRecordListREQ>();
    req->Count = RecordCount;
    manager->Request<kest::proto::BattleCoinRecordListACK>(std::move(req),
                                                           [this, alive](kest::proto::BattleCoinRecordListACK* ack)
                                                           {
                                                               if (!alive.expired())
                                                               {
                                                                   OnReply(*ack);
                                                               }
                                                           });
}

void HistoryView::OnReply(const kest::proto::BattleCoinRecordListACK& ack)
{
    kest::TimerUtil::DelTimer(TimeoutTimer);
    ShowWaiting(false);
    // Zero means success; every other code ends here, before the list is touched.
    const auto code = static_cast<std::int32_t>(ack.Code);
    if (code != 0)
    {
        engine::Log::Error(fmt::format("BattleCoinRecordList failed: {0}", CodeName(code)));
        Views().Push<TipsView>(std::any(LanguageHelper::GetLanguage(language_keys::HISTORY_FAILED)));
        return;
    }
    RefreshList(ack);
}

void HistoryView::RefreshList(const kest::proto::BattleCoinRecordListACK& ack)
{
    if (ListHistory == nullptr)
    {
        return;
    }
    // Every row goes back to the pool and comes out again: the rows are placed once.
    ListHistory->RemoveChildrenToPool();
    ListHistory->SetNumItems(ack.Records.size());
    // The index is used on both the records and the list children, so the smaller count bounds the
    // loop.
    const std::size_t rows = std::min(ack.Records.size(), ListHistory->numItems());
    for (std::size_t i = 0; i < rows; ++i)
    {
        uikit::Component* row = ListHistory->GetChildAt(i)->asCom();
        if (row == nullptr)
        {
            continue;
        }
        const kest::proto::BattleCoinRecordItem& record = ack.Records[i];
        if (uikit::TextField* time = RowText(*row, "txtTime"))
        {
            time->SetText(FormatTime(record.UpdatedAt));
        }
        SetCount(RowText(*row, "txtCost"), record.ConsumeCoin);
        SetCount(RowText(*row, "txtGet"), record.GainCoin);
        if (uikit::TextField* profit = RowText(*row, "txtProfit"))
        {
            profit->SetText(FormatProfit(record.ConsumeCoin, record.GainCoin));
        }
    }
}

std::string HistoryView::FormatTime(std::int64_t unixSeconds)
{
    // Matters only where time_t is narrower than 64 bits: with 32 bits, 2147483648 is one past the
    // maximum and gives an empty string instead of a wrapped date.
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t))
    {
        if (unixSeconds < std::numeric_limits<std::time_t>::min() ||
            unixSeconds > std::numeric_limits<std::time_t>::max())
        {
            return {};
        }
    }
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Converts to the device's local time zone; a time that cannot be represented gives an empty
    // string.
    if (::localtime_r(&seconds, &local) == nullptr)
    {
        return {};
    }
    std::array<char, 64> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
    return std::string(text.data(), length);
}

// Gain minus consume, with the format picked by sign: consume 100 and gain 250 give 150 in
// GainFormat, the reverse gives -150 in LossFormat. Breaking even gives 0 and counts as a loss.
std::string HistoryView::FormatProfit(std::int64_t consume, std::int64_t gain)
{
    // Subtracting as unsigned wraps on extreme values, where signed overflow would be undefined
    // behaviour.
    const auto difference =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(gain) - static_cast<std::uint64_t>(consume));
    // The format is chosen at run time, so fmt::runtime is needed to bypass the compile-time
    // format check.
    return fmt::format(fmt::runtime(difference <= 0 ? LossFormat : GainFormat), difference);
}

} // namespace client
