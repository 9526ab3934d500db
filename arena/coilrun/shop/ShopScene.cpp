/*
 * Connects the shop's stored state to scene objects. A click reaches Shop, which writes the keys
 * and raises an event; the enabled entries or buttons subscribed to it then read their state again
 * and redraw, so the one that lost the selection updates along with the one that gained it. The
 * coin label is outside this loop and is refreshed directly by the controller. Skin and floor
 * pictures are looked up by number in lists that must be filled before the first lookup.
 */
#include "arena/coilrun/shop/ShopScene.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace coilrun
{

void ShopController::Awake()
{
    instance = this;
    // Sets normal speed on entry, so a time scale changed before this scene does not carry over
    // into it.
    engine::Time::SetTimeScale(1.0F);
    if (auto* driver = engine::FrameDriver::Current())
    {
        driver->SetTargetFrameRate(60);
    }
    cheats.cheatClickCounter = 0;
    Shop::InitStore();
    UpdatePlayerCoinsUI();
}

void ShopController::OnDestroy()
{
    // Clears the shared reference only while it still points here; if another controller has
    // already woken and taken it, that one stays registered.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

void ShopController::UpdatePlayerCoinsUI()
{
    playerCoins = ArenaPrefs::GetInt("PlayerCoins");
    if (ui::Text* label = playerCoinsUI.Get())
    {
        label->text = fmt::format("{}", playerCoins);
    }
}

void ShopController::PurchaseItem(const Shop::Entry& itemDetail)
{
    // Only a completed purchase changes the coins; selecting an owned entry or lacking coins
    // leaves the label correct. The list entries refresh through the event raised inside Purchase.
    if (Shop::Purchase(itemDetail) == Shop::PurchaseResult::Bought)
    {
        UpdatePlayerCoinsUI();
    }
}

void ShopController::CheatClick()
{
    // Click adds the coins to the store without touching the label; loading the same scene again
    // shows them, since Awake reads the store.
    if (cheats.Click())
    {
        gameObject().manager().LoadSceneAsync(gameObject().scene().name());
    }
}

void ShopController::LoadMenu()
{
    gameObject().manager().LoadSceneAsync("Menu");
}

// Token 0 means not subscribed, which keeps a repeated call from adding a second listener. The
// callback captures this, so OnDisable has to remove it before the component goes away.
void ShopItemController::OnEnable()
{
    if (m_subscription == 0)
    {
        m_subscription = Shop::OnPurchaseItem().Add([this] { CheckItemStatus(); });
    }
}

void ShopItemController::OnDisable()
{
    if (m_subscription != 0)
    {
        Shop::OnPurchaseItem().Remove(m_subscription);
        m_subscription = 0;
    }
}

// Widgets are optional: a reference that yields null is skipped and the rest still update.
void ShopItemController::CheckItemStatus()
{
    const Shop::EntryView view = Shop::Check(entry);
    isPurchased = view.isPurchased;
    isSelected = view.isSelected;
    if (ui::Text* name = itemNameUI.Get())
    {
        name->text = entry.itemName;
    }
    if (ui::Text* price = itemPriceUI.Get())
    {
        // The label of an owned entry carries a colour tag, which needs rich text to be drawn as
        // colour and not as characters.
        price->richText = true;
        price->text = view.priceLabel;
    }
    if (ui::Text* caption = itemButtonTextUI.Get())
    {
        caption->text = view.buttonCaption;
    }
    if (engine::GameObject* icon = buyBlockCoinIcon.Get())
    {
        icon->SetActive(view.coinIconShown);
    }
    if (ui::Button* button = itemButtonUI.Get())
    {
        if (auto* image = button->gameObject().GetComponent<ui::Image>())
        {
            // Shop::Check yields only 0, 1 or 2, matching the three names in buttonSprites; a new
            // button state needs a new name there too.
            image->sprite = buttonSprites[static_cast<std::size_t>(view.buttonSprite)];
        }
    }
}

void SkinButtonController::OnEnable()
{
    if (m_subscription == 0)
    {
        m_subscription = Shop::OnSkinSelection().Add([this] { UpdateItemStatus(); });
    }
}

void SkinButtonController::OnDisable()
{
    if (m_subscription != 0)
    {
        Shop::OnSkinSelection().Remove(m_subscription);
        m_subscription = 0;
    }
}

// Does not touch the frame itself: the event raised by SelectSkinButton brings every subscribed
// button, this one included, to UpdateItemStatus.
void SkinButtonController::SelectButton()
{
    Shop::SelectSkinButton(skinType, skinButtonID);
}

void SkinButtonController::UpdateItemStatus()
{
    isSelected = Shop::IsSkinButtonChosen(skinType, skinButtonID);
    if (engine::GameObject* frame = buttonSelectFrame.Get())
    {
        frame->SetActive(isSelected);
    }
}

// Filling the lists here, and not in Start, has them ready when this component's Start picks the
// floor.
void SkinManager::Awake()
{
    instance = this;
    FillDefaults();
}

void SkinManager::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

// Clears first, so a repeated call does not double the lists. Numbers are padded to two digits: 7
// gives "Skins/head_07" and "Skins/body_07".
void SkinManager::FillDefaults()
{
    availableHeadSkins.clear();
    availableBodySkins.clear();
    availableBackgrounds.clear();
    for (int i = 0; i < ArenaPrefs::SkinCount; ++i)
    {
        availableHeadSkins.push_back(fmt::format("Skins/head_{:02}", i));
        availableBodySkins.push_back(fmt::format("Skins/body_{:02}", i));
    }
    for (int i = 0; i < 4; ++i)
    {
        availableBackgrounds.push_back(fmt::format("Floors/floor_{}", i));
    }
    totalAvailableSkins = static_cast<int>(availableBodySkins.size());
}

// The number -1 asks for a random skin; other numbers outside the list give the first, and an
// empty list gives an empty string. Head and body draw separately for -1, so a caller wanting a
// matching pair must pick the number itself and pass it to both.
std::string SkinManager::GetHeadSkin(int skinID) const
{
    const int count = static_cast<int>(availableHeadSkins.size());
    if (count == 0)
    {
        return {};
    }
    if (skinID == -1)
    {
        skinID = engine::Random::Range(0, count);
    }
    return availableHeadSkins[static_cast<std::size_t>(skinID >= 0 && skinID < count ? skinID : 0)];
}

std::string SkinManager::GetBodySkin(int skinID) const
{
    // Counting by the shorter list keeps a body from being used where no head exists: with 3 heads
    // and 5 bodies, number 4 falls back to the first of both.
    const int count = static_cast<int>(std::min(availableHeadSkins.size(), availableBodySkins.size()));
    if (count == 0)
    {
        return {};
    }
    if (skinID == -1)
    {
        skinID = engine::Random::Range(0, count);
    }
    return availableBodySkins[static_cast<std::size_t>(skinID >= 0 && skinID < count ? skinID : 0)];
}

void SkinManager::UpdatePitBackground()
{
    const int index = Shop::CheckedIndex("SelectedPitSkinID", static_cast<int>(availableBackgrounds.size()));
    ui::Image* floor = gameBG.Get();
    // The index is -1 for an empty list and must be ruled out before the cast, which would turn it
    // into a huge position.
    if (floor != nullptr && index >= 0)
    {
        floor->sprite = availableBackgrounds[static_cast<std::size_t>(index)];
    }
}

// Changes only the picture and leaves the stored choice alone, so a later UpdatePitBackground
// brings the chosen floor back.
void SkinManager::RandomizeMainBG()
{
    if (availableBackgrounds.empty())
    {
        return;
    }
    // The result indexes the list unchecked, so this relies on Range leaving out its upper bound.
    const int index = engine::Random::Range(0, static_cast<int>(availableBackgrounds.size()));
    if (ui::Image* floor = gameBG.Get())
    {
        floor->sprite = availableBackgrounds[static_cast<std::size_t>(index)];
    }
}

} // namespace coilrun
