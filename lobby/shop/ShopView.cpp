/*
 * Lists the skins for sale, previews them on a demo snake, and sends buy and use requests to the
 * server. The rows are painted from the signed-in player's TeamInfo and the SkinShop table, so a
 * successful reply first updates TeamInfo and then repaints through RefreshShop. lastPreviewId
 * ties the preview to the selected row, while selectItemIdToBuy and selectItem hold the purchase
 * being asked about. StartWaiting must come before a request and StopWaiting first in its reply;
 * if no reply comes, the timer takes the loading screen down and runs the request's own fallback.
 */
#include "lobby/shop/ShopView.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "framework/core/TimerUtil.hpp"
#include "framework/data/GlobalData.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "lobby/tips/TipsView.hpp"
#include "match/sim/GameConfig.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{
namespace
{
using lobby_access::CodeName;
using lobby_access::RequestTimeoutMs;
using lobby_access::Session;
using lobby_access::Views;

// Points into the session's own TeamInfo, so writes through it change the signed-in player's data;
// nullptr without a session or TeamInfo. Reply handlers fetch it again instead of keeping it,
// since the session may have changed while the request was out.
kest::proto::TeamInfo* Team()
{
    LoginController* session = Session();
    return session != nullptr && session->TeamInfo ? &*session->TeamInfo : nullptr;
}

// A null team owns nothing, so a true result also tells the caller that team may be dereferenced.
bool Owns(const kest::proto::TeamInfo* team, std::int32_t id)
{
    return team != nullptr && std::find(team->Skins.begin(), team->Skins.end(), id) != team->Skins.end();
}
} // namespace

void ShopItem::SetStatus(int page)
{
    if (CtrStatus != nullptr)
    {
        CtrStatus->SetSelectedIndex(page);
    }
}

ShopView::ShopView() = default;
ShopView::~ShopView() = default;

void ShopView::OnInjected()
{
    BaseView::OnInjected();
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnClose, [this] { OnBackBtnClicked(); });
    AddClick(BtnCancel, [this] { SetConfirmPage(ConfirmNone); });
    // The pending id and row are read when the button is pressed, not when it is wired, so the
    // latest OnBuyClicked decides what is bought.
    AddClick(BtnConfirm, [this] { ConfirmToBuy(selectItemIdToBuy, selectItem); });
    if (ListSkin != nullptr)
    {
        const std::weak_ptr<const void> alive = Lifetime();
        ListSkin->onClickItem().Add(
            [this, alive](uikit::Element* row)
            {
                if (alive.expired())
                {
                    return;
                }
                if (ShopItem* item = ItemOf(row))
                {
                    OnItemClicked(*item);
                }
            });
    }
}

void ShopView::OnEnter()
{
    BaseView::OnEnter();
    SetConfirmPage(ConfirmNone);
    ClearSelection();
    ShowCoin();
    // Made once; made again only when something destroyed it (a scene load).
    if (!demoSnake)
    {
        if (engine::SceneManager* scenes = engine::SceneManager::Current())
        {
            demoSnake = engine::ObjectRef<engine::GameObject>(scenes->Instantiate(
                DemoSnake::TemplatePath, nullptr, static_cast<engine::Vector3>(GameConfig::DemoSnakePosition),
                engine::Quaternion::identity));
        }
    }
    if (demoSnake)
    {
        demoSnake->SetActive(true);
    }
    const kest::proto::TeamInfo* team = Team();
    // lastPreviewId has to be set before RefreshShop, which selects a row by it. RowOf has to come
    // after, because it searches the ids that RefreshShop writes into the row items. With no team
    // the id is 0.
    lastPreviewId = team != nullptr ? team->CurrentSkinId : 0;
    Preview(lastPreviewId);
    RefreshShop();
    if (ListSkin != nullptr)
    {
        const int row = RowOf(lastPreviewId);
        ListSkin->SetSelectedIndex(row);
        // The row is -1 when no row shows the current skin, and then there is nothing to scroll
        // to.
        if (row >= 0)
        {
            ListSkin->ScrollToView(row);
        }
    }
    RefreshLanguage(ViewComponent());
}

void ShopView::OnExit()
{
    if (demoSnake)
    {
        demoSnake->SetActive(false);
    }
}

void ShopView::OnDestroy()
{
    // A request may still be waiting when the view goes, and its give-up timer must not outlast
    // the view.
    kest::TimerUtil::DelTimer(BuyTimer);
    kest::TimerUtil::DelTimer(UseTimer);
}

void ShopView::OnBackBtnClicked()
{
    Views().Push<MainView>();
}

void ShopView::Preview(std::int32_t skinId)
{
    if (!demoSnake)
    {
        return;
    }
    if (DemoSnake* snake = demoSnake->GetComponent<DemoSnake>())
    {
        snake->PreviewSkin(skinId);
    }
}

void ShopView::SetConfirmPage(int page)
{
    if (ConfirmController != nullptr)
    {
        ConfirmController->SetSelectedIndex(page);
    }
}

void ShopView::ClearSelection()
{
    selectItemIdToBuy = 0;
    selectItem = nullptr;
}

void ShopView::ShowTips(const char* key)
{
    Views().Push<TipsView>(std::any(LanguageHelper::GetLanguage(key)));
}

void ShopView::ShowCoin()
{
    if (TxtCoin != nullptr)
    {
        const kest::proto::TeamInfo* team = Team();
        TxtCoin->SetText(std::to_string(team != nullptr ? team->Coin : 0));
    }
}

// Items are keyed by row element. The pool hands elements back, so a row seen before gets its old
// item, whose buy handler is already attached; building it again would add a second one. A null
// row, or one that is not a component, gives nullptr and leaves no entry in m_items.
ShopItem* ShopView::ItemOf(uikit::Element* row)
{
    if (row == nullptr || row->asCom() == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<ShopItem>& item = m_items[row];
    if (item == nullptr)
    {
        item = std::make_unique<ShopItem>();
        item->SetViewComponent(row->asCom());
        mox::ui::UiInject::Inject(*item);
        if (item->BtnBuy != nullptr)
        {
            const std::weak_ptr<const void> alive = Lifetime();
            // The item lives on the heap and its entry is not erased on refresh, so this pointer
            // stays good while the map grows. Id and Cost are read at click time, because
            // RefreshShop may have given the row another skin since.
            ShopItem* owner = item.get();
            item->BtnBuy->onClick().Add(
                [this, alive, owner](uikit::EventContext& context)
                {
                    // The buy button only asks: the row's own click (preview, switch) does not run.
                    context.StopPropagation();
                    if (!alive.expired())
                    {
                        OnBuyClicked(*owner);
                    }
                });
        }
    }
    return item.get();
}

int ShopView::RowOf(std::int32_t id) const
{
    if (ListSkin == nullptr)
    {
        return -1;
    }
    for (std::size_t i = 0; i < ListSkin->numItems(); ++i)
    {
        // Rows without an item are passed over rather than given one. If two rows show the same
        // id, the lower index is returned.
        const auto found = m_items.find(ListSkin->GetChildAt(i));
        if (found != m_items.end() && found->second->Id == id)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Repaints from TeamInfo and lastPreviewId, so callers change those first. Any pending purchase is
// dropped even when there is no list to fill.
void ShopView::RefreshShop()
{
    SetConfirmPage(ConfirmNone);
    ClearSelection();
    if (ListSkin == nullptr)
    {
        return;
    }
    const std::vector<kest::table::SkinShopDefine>& skins = kest::table::GlobalData::Table.SkinShop;
    // The rows go back to the pool and come out again, each with the item made for it the first time.
    ListSkin->RemoveChildrenToPool();
    ListSkin->SetNumItems(skins.size());
    const kest::proto::TeamInfo* team = Team();
    int selected = -1;
    // Stays within both the table and the list if the list holds a different number of rows than
    // asked for.
    const std::size_t rows = std::min(skins.size(), ListSkin->numItems());
    for (std::size_t i = 0; i < rows; ++i)
    {
        ShopItem* item = ItemOf(ListSkin->GetChildAt(i));
        if (item == nullptr)
        {
            continue;
        }
        const kest::table::SkinShopDefine& skin = skins[i];
        item->Id = skin.ID;
        item->Cost = skin.Cost;
        if (item->title != nullptr)
        {
            item->title->SetText(std::to_string(skin.Cost));
        }
        if (item->icon != nullptr)
        {
            item->icon->SetUrl("ui://Main/" + skin.HeadName);
        }
        const bool owned = Owns(team, skin.ID);
        // With Skins {1, 3} and CurrentSkinId 3, skin 3 gets page 2, skin 1 page 1 and skin 2 page
        // 0. A current skin missing from Skins still shows as normal.
        item->SetStatus(owned && skin.ID == team->CurrentSkinId ? ShopItem::CtrlUsing
                        : owned                                 ? ShopItem::CtrlOwned
                                                                : ShopItem::CtrlNormal);
        // Only the first row with the previewed id counts; without a match, -1 goes to the list.
        if (skin.ID == lastPreviewId && selected < 0)
        {
            selected = static_cast<int>(i);
        }
    }
    ListSkin->SetSelectedIndex(selected);
    RefreshLanguage(ViewComponent());
}

void ShopView::OnBuyClicked(ShopItem& item)
{
    const kest::proto::TeamInfo* team = Team();
    // A balance equal to the cost is enough: 100 coins open the question for a price of 100, 99 do
    // not. This check only spares a request, as the server's reply still decides the purchase.
    if (team == nullptr || team->Coin < item.Cost)
    {
        ShowTips(language_keys::COIN_NOT_ENOUGH);
        return;
    }
    selectItemIdToBuy = item.Id;
    selectItem = &item;
    SetConfirmPage(ConfirmAsk);
}

// Any timer of the same name is removed first, so a new wait starts its full time again. The
// request name is kept as a view, so its characters must outlive the timer; callers pass the
// message's kName. onLost runs only while the view is alive, which is why callers can capture a
// bare this in it.
void ShopView::StartWaiting(const char* timer, std::string_view request, std::function<void()> onLost)
{
    Views().Show<LoadingView>();
    const std::weak_ptr<const void> alive = Lifetime();
    kest::TimerUtil::DelTimer(timer);
    kest::TimerUtil::AddTimer(timer, RequestTimeoutMs(), 0,
                              [alive, request, onLost = std::move(onLost)]
                              {
                                  if (alive.expired())
                                  {
                                      return;
                                  }
                                  Views().Hide<LoadingView>();
                                  engine::Log::Error(fmt::format("request timed out: {0}", request));
                                  onLost();
                              });
}

void ShopView::StopWaiting(const char* timer)
{
    // An answered request must not be reported as timed out later, so its timer goes as well as
    // the loading screen.
    kest::TimerUtil::DelTimer(timer);
    Views().Hide<LoadingView>();
}

void ShopView::ConfirmToBuy(std::int32_t id, ShopItem* item)
{
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    // Id 0 means that no purchase is pending. Both checks come before StartWaiting, or the loading
    // screen would go up with no request behind it.
    if (id == 0 || manager == nullptr)
    {
        return;
    }
    StartWaiting(BuyTimer, kest::proto::BuySkinREQ::kName,
                 [this]
                 {
                     SetConfirmPage(ConfirmNone);
                     ClearSelection();
                     ShowTips(language_keys::BUY_FAILED);
                 });
    auto req = kest::proto::ProtocolObject::New<kest::proto::BuySkinREQ>();
    req->SkinId = id;
    const std::weak_ptr<const void> alive = Lifetime();
    // The handler carries its own copies of id and item, because the pending selection may be
    // cleared before the reply arrives.
    manager->Request<kest::proto::BuySkinACK>(std::move(req),
                                              [this, alive, id, item](kest::proto::BuySkinACK* ack)
                                              {
                                                  if (!alive.expired())
                                                  {
                                                      OnBuyReply(id, item, static_cast<std::int32_t>(ack->Code),
                                                                 ack->CurrentSkinId, ack->Skins, ack->CoinRemain);
                                                  }
                                              });
}

// Code 0 is success; any other code leaves TeamInfo and the preview as they were, closes the
// question and shows a tip.
void ShopView::OnBuyReply(std::int32_t id, ShopItem* item, std::int32_t code, std::int32_t currentSkinId,
                          const std::vector<std::int32_t>& skins, std::int64_t coinRemain)
{
    StopWaiting(BuyTimer);
    if (code != 0)
    {
        engine::Log::Error(fmt::format("BuySkin failed: {0}", CodeName(code)));
        SetConfirmPage(ConfirmNone);
        ClearSelection();
        // Code 2990 gives the "not enough coins" text, any other failure the general one.
        ShowTips(code == NotEnoughCoin ? language_keys::COIN_NOT_ENOUGH : language_keys::BUY_FAILED);
        return;
    }
    kest::proto::TeamInfo* team = Team();
    if (team != nullptr)
    {
        // The server's values replace the local ones whole, with no subtraction of the price here.
        // This has to precede ShowCoin and RefreshShop, which read TeamInfo.
        team->CurrentSkinId = currentSkinId;
        team->Skins = skins;
        team->Coin = coinRemain;
    }
    // Makes RefreshShop below select the bought skin's row.
    lastPreviewId = id;
    Preview(id);
    if (item != nullptr)
    {
        item->SetStatus(ShopItem::CtrlUsing);
    }
    ShowCoin();
    RefreshShop();
    ClearSelection();
    SetConfirmPage(ConfirmNone);
}

// The preview changes at once for any skin, but only an owned one is also requested as the skin in
// use.
void ShopView::OnItemClicked(ShopItem& item)
{
    const std::int32_t id = item.Id;
    // A second click on the previewed skin does nothing, so it sends no further request either.
    if (id == lastPreviewId)
    {
        return;
    }
    lastPreviewId = id;
    Preview(id);
    kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
    if (Owns(Team(), id) && manager != nullptr)
    {
        // On a time-out TeamInfo is untouched, so the refresh shows the former skin as in use,
        // while the preview stays on the clicked one.
        StartWaiting(UseTimer, kest::proto::UseSkinREQ::kName,
                     [this]
                     {
                         ShowTips(language_keys::SKIN_USE_FAILED);
                         RefreshShop();
                     });
        auto req = kest::proto::ProtocolObject::New<kest::proto::UseSkinREQ>();
        req->SkinId = id;
        const std::weak_ptr<const void> alive = Lifetime();
        ShopItem* row = &item;
        manager->Request<kest::proto::UseSkinACK>(std::move(req),
                                                  [this, alive, row](kest::proto::UseSkinACK* ack)
                                                  {
                                                      if (alive.expired())
                                                      {
                                                          return;
                                                      }
                                                      StopWaiting(UseTimer);
                                                      const auto code = static_cast<std::int32_t>(ack->Code);
                                                      if (code != 0)
                                                      {
                                                          engine::Log::Error(
                                                              fmt::format("UseSkin failed: {0}", CodeName(code)));
                                                          ShowTips(language_keys::SKIN_USE_FAILED);
                                                          RefreshShop();
                                                          return;
                                                      }
                                                      if (kest::proto::TeamInfo* team = Team())
                                                      {
                                                          // The skin in use is taken from the reply, not from
                                                          // the id that was clicked.
                                                          team->CurrentSkinId = ack->CurrentSkinId;
                                                      }
                                                      row->SetStatus(ShopItem::CtrlUsing);
                                                      RefreshShop();
                                                  });
    }
    // Runs without waiting for the reply and for skins not owned too: it moves the selection to
    // the clicked row and closes an open purchase question.
    RefreshShop();
}

} // namespace client
