#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "arena/coilrun/shop/Shop.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/ui/Graphics.hpp"

namespace coilrun
{

// The shop scene's controller: the coin label, purchases, the coin gift and the way back to the menu.
class ShopController : public engine::Component
{
public:
    static inline engine::ObjectRef<ShopController> instance;
    engine::ObjectRef<ui::Text> playerCoinsUI;
    std::int32_t playerCoins = 0;
    Shop::CheatCounter cheats;

    void PurchaseItem(const Shop::Entry& itemDetail);
    void UpdatePlayerCoinsUI();
    void CheatClick();
    void LoadMenu();
    void PreviewSelectedSnake(int) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

// One entry of the snake-skin list; it refreshes on every selection or purchase while it is active.
class ShopItemController : public engine::Component
{
public:
    using ItemTypes = Shop::ItemTypes;
    Shop::Entry entry;
    engine::ObjectRef<ui::Text> itemNameUI, itemPriceUI, itemButtonTextUI;
    engine::ObjectRef<ui::Button> itemButtonUI;
    engine::ObjectRef<engine::GameObject> buyBlockCoinIcon;
    std::array<std::string, 3> buttonSprites{"button_buy", "button_owned", "button_in_use"};
    bool isPurchased = false;
    bool isSelected = false;

    void CheckItemStatus();

protected:
    void Start() override { CheckItemStatus(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::CallbackList<>::Token m_subscription = 0;
};

// One button of the food-skin or floor choice; it refreshes on every choice while it is active.
class SkinButtonController : public engine::Component
{
public:
    using SkinTypes = Shop::SkinTypes;
    SkinTypes skinType = SkinTypes::Food;
    int skinButtonID = 0;
    bool isSelected = false;
    engine::ObjectRef<engine::GameObject> buttonSelectFrame;

    void SelectButton();
    void UpdateItemStatus();

protected:
    void Start() override { UpdateItemStatus(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::CallbackList<>::Token m_subscription = 0;
};

// The snake skins' head and body sprites and the floor materials, looked up by the stored choices (a stored
// number outside its list looks up the first; an empty list gives nothing and one warning).
class SkinManager : public engine::Component
{
public:
    static inline engine::ObjectRef<SkinManager> instance;
    static inline int totalAvailableSkins = 0;
    std::vector<std::string> availableHeadSkins;
    std::vector<std::string> availableBodySkins;
    std::vector<std::string> availableBackgrounds;
    // The floor, when the scene has one: its picture is the floor material.
    engine::ObjectRef<ui::Image> gameBG;

    // The 20 skins and 4 floors of the arena.
    void FillDefaults();
    std::string GetHeadSkin(int skinID) const;
    std::string GetBodySkin(int skinID) const;
    void UpdatePitBackground();
    void RandomizeMainBG();

protected:
    void Awake() override;
    void Start() override { UpdatePitBackground(); }
    void OnDestroy() override;
};

} // namespace coilrun
