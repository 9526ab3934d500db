#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"

namespace client
{

// The skin shop's controller; nothing uses its members.
class ShopController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(ShopController, "ShopController")
public:
    std::int32_t SelectedSkin = 0;
    void SendShopReq() {}
};

// One row of the skin shop (designed component "SkinItem"): the skin's icon, its price, the buy button and the
// ownership page of CtrStatus.
class ShopItem : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(ShopItem, "ShopItem")
public:
    using Self = ShopItem;
    using Super = mox::ui::BaseComponent;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "SkinItem"};
    static constexpr int CtrlNormal = 0;
    static constexpr int CtrlOwned = 1;
    static constexpr int CtrlUsing = 2;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("icon", &Self::icon);
        b.Field("title", &Self::title);
        b.Field("BtnBuy", &Self::BtnBuy);
        b.Field("CtrStatus", &Self::CtrStatus);
        b.Field("use", &Self::use);
        b.Field("inUse", &Self::inUse);
    }

    void SetStatus(int page);

    // The SkinShop row it shows.
    std::int32_t Id = 0;
    std::int32_t Cost = 0;

    uikit::Loader* icon = nullptr;
    uikit::TextField* title = nullptr;
    uikit::Button* BtnBuy = nullptr;
    uikit::StateController* CtrStatus = nullptr;
    uikit::TextField* use = nullptr;
    uikit::TextField* inUse = nullptr;
};

// The skin shop (component "Shop"): every SkinShop row with its price and the player's ownership, the preview
// snake showing the skin last touched, the purchase after a question, and the switch of the skin in use. The
// game server keeps ownership, the current skin and the balance; only its replies change the signed-in player's
// TeamInfo. Each request shows the loading screen; its reply, or no reply within the request time-out, takes it
// down. Exclusive, cached. Main thread only.
class ShopView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(ShopView, "ShopView")
public:
    using Self = ShopView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Shop"};
    static constexpr int ConfirmNone = 0;
    static constexpr int ConfirmAsk = 1;
    static constexpr std::int32_t NotEnoughCoin = 2990;
    // The timers that give up on a reply.
    static constexpr const char* BuyTimer = "ShopView.BuySkinREQ";
    static constexpr const char* UseTimer = "ShopView.UseSkinREQ";

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtCoin", &Self::TxtCoin);
        b.Field("BtnClose", &Self::BtnClose);
        b.Field("ListSkin", &Self::ListSkin);
        b.Field("ConfirmController", &Self::ConfirmController);
        b.Field("BtnConfirm", &Self::BtnConfirm);
        b.Field("BtnCancel", &Self::BtnCancel);
        b.Field("ListProp", &Self::ListProp);
        b.Field("Snake", &Self::Snake);
    }

    ShopView();
    ~ShopView() override;

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<ShopController>();
    }

    void OnInjected() override;
    // Texts, no question, the balance, the preview snake (made on the first entry) showing the current skin, the
    // rows with the current skin's row chosen and scrolled to.
    void OnEnter() override;
    // Hides the preview snake.
    void OnExit() override;
    void OnDestroy() override;

    // No question, no pending purchase, one row per SkinShop row in table order.
    void RefreshShop();
    // BuySkinREQ for the skin waiting for confirmation.
    void ConfirmToBuy(std::int32_t id, ShopItem* item);
    void OnBackBtnClicked();
    // A row's buy button: the question, or "not enough coins" against the balance held.
    void OnBuyClicked(ShopItem& item);
    // A row itself: preview its skin and, when owned, make it the skin in use.
    void OnItemClicked(ShopItem& item);

    // The row showing that skin id, or -1.
    int RowOf(std::int32_t id) const;
    // The row item of a row of ListSkin, made on first use.
    ShopItem* ItemOf(uikit::Element* row);

    uikit::TextField* TxtCoin = nullptr;
    uikit::Button* BtnClose = nullptr;
    uikit::List* ListSkin = nullptr;
    uikit::StateController* ConfirmController = nullptr;
    uikit::Button* BtnConfirm = nullptr;
    uikit::Button* BtnCancel = nullptr;
    uikit::List* ListProp = nullptr;
    uikit::Graph* Snake = nullptr;

    engine::ObjectRef<engine::GameObject> demoSnake;
    std::int32_t lastPreviewId = 0;
    std::int32_t selectItemIdToBuy = 0;
    ShopItem* selectItem = nullptr;

private:
    void Preview(std::int32_t skinId);
    void SetConfirmPage(int page);
    void ClearSelection();
    void ShowTips(const char* key);
    void ShowCoin();
    // Shows the loading screen and arms the named give-up timer, which takes it down and runs onLost.
    void StartWaiting(const char* timer, std::string_view request, std::function<void()> onLost);
    void StopWaiting(const char* timer);
    void OnBuyReply(std::int32_t id, ShopItem* item, std::int32_t code, std::int32_t currentSkinId,
                    const std::vector<std::int32_t>& skins, std::int64_t coinRemain);

    std::unordered_map<const uikit::Element*, std::unique_ptr<ShopItem>> m_items;
    bool m_wired = false;
};

} // namespace client
