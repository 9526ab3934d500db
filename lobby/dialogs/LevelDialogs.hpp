#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "framework/ui/ViewParam.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/proto/ProtoRecords.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/Transition.hpp"

namespace client
{

class BuyNftController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(BuyNftController, "BuyNftController")
};

class BuyTipsController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(BuyTipsController, "BuyTipsController")
};

struct BuyTipsParam : mox::ui::ViewParam
{
    std::int32_t cost = 0;
    std::function<void()> callback;
};

// The upgrade cost of a level from the server configuration: levels 1 to 5 have one each, any other costs 0.
std::int32_t UpgradeCost(const kest::proto::AllConfig& config, std::int32_t level);

// The level dialog over the lobby: the player's level and the next, the cost of the upgrade, five owned-item
// slots (those at or past NftItemCount grayed), and the upgrade through a confirmation and UpgradeLevelREQ.
// Levels outside 1 to 5 have no upgrade: BtnBuy is grayed, untouchable and sends nothing. Not exclusive, cached.
class BuyNftView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(BuyNftView, "BuyNftView")
public:
    using Self = BuyNftView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "BuyNftWindow"};
    static constexpr int ItemCount = 5;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnBuy", &Self::BtnBuy);
        b.Field("BtnBack", &Self::BtnBack);
        b.Field("ListItem", &Self::ListItem);
        b.Field("LoaderMain", &Self::LoaderMain);
        b.Field("LoaderUp", &Self::LoaderUp);
        b.Field("CtrlLevel", &Self::CtrlLevel);
        b.Field("ComWating", &Self::ComWating);
        b.Field("In", &Self::In);
        b.Field("Out", &Self::Out);
    }
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<BuyNftController>();
    }
    bool Exclusive() const override { return false; }

    void OnEnter() override;
    void Refresh();
    void OnBtnBuyClicked();
    void SendUpgradeReq();
    void OnUpgradeLevelAck(const kest::proto::UpgradeLevelACK& ack);

    uikit::Button* BtnBuy = nullptr;
    uikit::Button* BtnBack = nullptr;
    uikit::List* ListItem = nullptr;
    uikit::Loader* LoaderMain = nullptr;
    uikit::Loader* LoaderUp = nullptr;
    uikit::StateController* CtrlLevel = nullptr;
    uikit::Component* ComWating = nullptr;
    // The designed opening and closing animations: bound, never played (the dialog appears and goes at once).
    uikit::Transition* In = nullptr;
    uikit::Transition* Out = nullptr;

    std::optional<kest::proto::TeamInfo> teamInfo;
    std::optional<kest::proto::AllConfig> AllConfig;

private:
    std::int32_t Level() const { return teamInfo ? teamInfo->NftLevel : 0; }
    std::int32_t Cost() const;

    bool m_wired = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The upgrade's confirmation: its cost in the text variable "Count" of TxtTile; BtnOK runs the callback (which
// closes it), BtnCancell pops it. Not exclusive, cached, sorting order 777.
class BuyTipsView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(BuyTipsView, "BuyTipsView")
public:
    using Self = BuyTipsView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "BuyTipsWindow"};
    static constexpr int SortingOrder = 777;

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("BtnOK", &Self::BtnOK);
        b.Field("BtnCancell", &Self::BtnCancell);
        b.Field("TxtTile", &Self::TxtTile);
    }
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<BuyTipsController>();
    }
    bool Exclusive() const override { return false; }

    void OnEnter() override;
    void OnBtnOkClicked();

    uikit::Button* BtnOK = nullptr;
    uikit::Button* BtnCancell = nullptr;
    uikit::TextField* TxtTile = nullptr;

private:
    bool m_wired = false;
};

} // namespace client
