/*
 * Offers to resume the wallet session and repeats the offer as a retry while the user accepts and
 * the answer is false; the bool in Data carries that outcome into the next showing.
 */
#include "lobby/wallet/WalletReconnectView.hpp"

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/wallet/WalletTasks.hpp"

namespace client
{

void WalletReconnectView::OnEnter()
{
    BaseView::OnEnter();
    if (!m_clicksWired)
    {
        m_clicksWired = true;
        AddClick(BtnOK, [this] { ClickOk(); });
        AddClick(BtnCancel, [this] { OnBtnCancelClicked(); });
    }
    ViewComponent()->SetSortingOrder(999);
    // Missing Data or another type gives null and counts as the first offer.
    const auto* failed = std::any_cast<bool>(&Data());
    const bool retry = failed != nullptr && *failed;
    if (TxtTile != nullptr)
    {
        TxtTile->SetText(LanguageHelper::GetLanguage(retry ? language_keys::WALLET_RE_CONNECT_FAILE
                                                           : language_keys::WALLET_RE_CONNECT));
    }
    if (BtnOK != nullptr)
    {
        BtnOK->SetTitle(LanguageHelper::GetLanguage(retry ? language_keys::RETRY : language_keys::CONNECT));
    }
}

void WalletReconnectView::ClickOk()
{
    m_handlers.Spawn(OnBtnOkClicked());
}

Task<> WalletReconnectView::OnBtnOkClicked()
{
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    // Popped before the wait, so the window is closed while the wallet works and can be pushed
    // afresh afterwards.
    views.Pop();
    const bool resumed = co_await TryResumeSessionAsync(RequireWalletKit().Core());
    // Only a false answer reopens the window; an exception leaves the coroutine before this point.
    if (!resumed)
    {
        views.Push<WalletReconnectView>(true);
    }
}

void WalletReconnectView::OnBtnCancelClicked()
{
    mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Pop();
}

} // namespace client
