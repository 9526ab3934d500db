/*
 * Shows the player's level and sells the next one through a confirmation dialog. BuyNftView copies
 * the session's team and configuration records in Refresh and draws from those copies. A click on
 * the buy button checks level and coins and pushes BuyTipsView with a callback; confirming runs
 * SendUpgradeReq, which pops the confirmation and sends the request. The reply goes into the
 * session's record first, and Refresh then copies it back, so the dialog and the session agree.
 */
#include "lobby/dialogs/LevelDialogs.hpp"

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/tips/TipsView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/EconomyMessages.hpp"

namespace client
{
namespace
{
mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

LoginController* Session()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
}

std::string Picture(std::int32_t level)
{
    return fmt::format("ui://Main/{}", level);
}
} // namespace

std::int32_t UpgradeCost(const kest::proto::AllConfig& config, std::int32_t level)
{
    switch (level)
    {
        case 1:
            return config.FirstLevelUgradeCost;
        case 2:
            return config.SecondLevelUgradeCost;
        case 3:
            return config.ThirdLevelUgradeCost;
        case 4:
            return config.FourthLevelUgradeCost;
        case 5:
            return config.FifthLevelUgradeCost;
        default:
            return 0;
    }
}

// Gives 0 as long as Refresh has found no configuration to copy.
std::int32_t BuyNftView::Cost() const
{
    return AllConfig ? UpgradeCost(*AllConfig, Level()) : 0;
}

void BuyNftView::OnEnter()
{
    BaseView::OnEnter();
    if (!m_wired)
    {
        m_wired = true;
        AddClick(BtnBuy, [this] { OnBtnBuyClicked(); });
        AddClick(BtnBack, [] { Views().Pop(); });
    }
    Refresh();
}

// Redraws the whole dialog from the session, on entry and after an upgrade. Without a session the
// copies of the previous call stay in use. Each widget is tested on its own, so a missing one does
// not stop the rest from being drawn.
void BuyNftView::Refresh()
{
    if (const LoginController* session = Session())
    {
        teamInfo = session->TeamInfo;
        AllConfig = session->AllConfig;
    }
    if (ListItem != nullptr)
    {
        // The rows go back to the pool before the loop below adds its five; otherwise each refresh
        // would lengthen the list.
        ListItem->RemoveChildrenToPool();
    }
    const std::int32_t level = Level();
    if (CtrlLevel != nullptr)
    {
        // Levels up to 4 select page 0, and level 5 and above page 1.
        CtrlLevel->SetSelectedIndex(level > 4 ? 1 : 0);
    }
    if (LoaderMain != nullptr)
    {
        LoaderMain->SetUrl(Picture(level));
    }
    if (LoaderUp != nullptr)
    {
        LoaderUp->SetUrl(Picture(level + 1));
    }
    if (ComWating != nullptr)
    {
        // Hidden on each redraw, so the waiting sign of an earlier request does not show on a
        // later entry.
        ComWating->SetVisible(false);
    }
    if (BtnBuy != nullptr)
    {
        if (auto* cost = dynamic_cast<uikit::TextField*>(BtnBuy->GetChild("TxtCost")))
        {
            cost->SetText(std::to_string(Cost()));
        }
        // Only levels 1 to 5 have an upgrade to buy.
        const bool upgradable = level >= 1 && level <= 5;
        BtnBuy->SetTouchable(upgradable);
        BtnBuy->SetGrayed(!upgradable);
    }
    const std::int32_t owned = teamInfo ? teamInfo->NftItemCount : 0;
    for (int index = 0; ListItem != nullptr && index < ItemCount; ++index)
    {
        uikit::Element* item = ListItem->AddItemFromPool();
        if (item == nullptr)
        {
            break;
        }
        item->SetTouchable(false);
        if (auto* component = dynamic_cast<uikit::Component*>(item))
        {
            if (auto* icon = dynamic_cast<uikit::Loader*>(component->GetChild("Icon")))
            {
                icon->SetUrl(Picture(level + 1));
                // With 2 items owned, slots 0 and 1 keep their colours and slots 2 to 4 turn gray;
                // 5 or more leave none gray.
                icon->SetGrayed(index >= owned);
            }
        }
    }
}

void BuyNftView::OnBtnBuyClicked()
{
    const std::int32_t level = Level();
    // The button is already untouchable at these levels; the test also covers a direct call of
    // this method.
    if (level < 1 || level > 5)
    {
        return;
    }
    const std::int32_t cost = Cost();
    // A balance equal to the cost is enough: 100 coins pay for an upgrade of 100.
    if ((teamInfo ? teamInfo->Coin : 0) < cost)
    {
        Views().Push<TipsView>(LanguageHelper::GetLanguage(language_keys::COIN_NOT_ENOUGH));
        return;
    }
    auto param = std::make_shared<BuyTipsParam>();
    param->cost = cost;
    param->callback = [this, alive = m_alive]
    {
        if (*alive)
        {
            SendUpgradeReq();
        }
    };
    // std::any gives its content back only under the exact type it was stored with, so the pointer
    // is converted to the base type before it goes in.
    Views().Push<BuyTipsView>(std::any(std::shared_ptr<mox::ui::ViewParam>(std::move(param))));
}

void BuyNftView::SendUpgradeReq()
{
    if (ComWating != nullptr)
    {
        ComWating->SetVisible(true);
    }
    // Takes down the confirmation, which does not close itself when its OK button is clicked.
    Views().Pop();
    auto* manager = kest::messenger::MessengerManager::Instance();
    if (manager == nullptr)
    {
        return;
    }
    manager->Request<kest::proto::UpgradeLevelACK>(kest::proto::ProtocolObject::New<kest::proto::UpgradeLevelREQ>(),
                                                   [this, alive = m_alive](kest::proto::UpgradeLevelACK* ack)
                                                   {
                                                       if (*alive)
                                                       {
                                                           OnUpgradeLevelAck(*ack);
                                                       }
                                                   });
}

void BuyNftView::OnUpgradeLevelAck(const kest::proto::UpgradeLevelACK& ack)
{
    if (ComWating != nullptr)
    {
        ComWating->SetVisible(false);
    }
    // A refused upgrade leaves the session's record as it was.
    if (static_cast<std::int32_t>(ack.Code) != 0)
    {
        Views().Push<TipsView>(LanguageHelper::GetLanguage(language_keys::BUY_FAILED));
        return;
    }
    // Written straight into the session's team record: the lobby reads it again when it is shown next.
    if (LoginController* session = Session(); session != nullptr && session->TeamInfo)
    {
        session->TeamInfo->NftLevel = ack.NftLevel;
        session->TeamInfo->Coin = ack.RemainCoin;
        session->TeamInfo->NftItemCount = ack.NftItemCount;
    }
    // Has to follow the writes above, since it copies the session's record into teamInfo and draws
    // from that.
    Refresh();
}

void BuyTipsView::OnEnter()
{
    BaseView::OnEnter();
    if (auto* component = ViewComponent())
    {
        component->SetSortingOrder(SortingOrder);
    }
    if (!m_wired)
    {
        m_wired = true;
        AddClick(BtnOK, [this] { OnBtnOkClicked(); });
        AddClick(BtnCancell, [] { Views().Pop(); });
    }
    // Read on each entry and not just the first, because the cached dialog can come back with the
    // cost of another level.
    if (const auto* param = mox::ui::ParamAs<BuyTipsParam>(Data()); param != nullptr && TxtTile != nullptr)
    {
        TxtTile->SetVar("Count", std::to_string(param->cost));
        TxtTile->FlushVars();
    }
}

void BuyTipsView::OnBtnOkClicked()
{
    const auto* param = mox::ui::ParamAs<BuyTipsParam>(Data());
    if (param == nullptr || !param->callback)
    {
        return;
    }
    // Copied before the call, because the callback pops this view, which may release the parameter
    // and with it the function being run.
    const auto callback = param->callback;
    callback();
}

} // namespace client
