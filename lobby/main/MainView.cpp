#include "lobby/main/MainView.hpp"

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/dialogs/CoinDialogs.hpp"
#include "lobby/dialogs/LevelDialogs.hpp"
#include "lobby/login/LoginController.hpp"

namespace client
{

void MainView::OnEnter()
{
    BaseView::OnEnter();
    if (const auto* session =
            mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>())
    {
        if (txtWallet != nullptr)
        {
            txtWallet->SetText(session->UserName);
        }
        if (TxtCoin != nullptr)
        {
            TxtCoin->SetText(std::to_string(session->Coin()));
        }
    }
    Economy.Enter({ComWating, txtWallet, TxtCoin});
    if (!m_clicksWired)
    {
        m_clicksWired = true;
        Economy.OpenExchangeDialog = [](std::function<void(std::int64_t)> callback)
        {
            auto param = std::make_shared<ExchangeParam>();
            param->Callback = std::move(callback);
            mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<ExchangeView>(
                std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
        };
        AddClick(BtnBuyCoin,
                 [this]
                 {
                     auto param = std::make_shared<BuyCoinParam>();
                     param->Callback = [this](std::int32_t count) { Economy.BuyCoin(count); };
                     mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<BuyCoinView>(
                         std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
                 });
        AddClick(BtnExchange, [this] { Economy.StartExchange(); });
        AddClick(LoaderLevel, [] { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<BuyNftView>(); });
    }
    Economy.CheckPendingOrder();
}

} // namespace client
