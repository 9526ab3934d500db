#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/HookList.hpp"

namespace coilrun
{

// The shop's rules over the stored keys, apart from its scene objects: entries bought and in use, the food and
// floor choices, the coin gift and the checked lookups of stored skin numbers.
class Shop
{
public:
    enum class ItemTypes : int
    {
        Skin = 0,
    };
    enum class SkinTypes : int
    {
        Food = 0,
        Pit = 1,
    };

    // One entry of the skin list.
    struct Entry
    {
        ItemTypes itemType = ItemTypes::Skin;
        int itemID = 0;
        std::int32_t itemPrice = 500;
        std::string itemName;
    };
    // What an entry shows after a check.
    struct EntryView
    {
        bool isPurchased = false;
        bool isSelected = false;
        std::string priceLabel;
        std::string buttonCaption;
        // Into the button's sprites: 0 buy, 1 owned, 2 in use.
        int buttonSprite = 0;
        bool coinIconShown = true;
    };
    enum class PurchaseResult
    {
        Selected,
        Bought,
        NotEnoughCoins,
    };

    // Raised after every selection or purchase, and after every food or floor choice.
    static engine::CallbackList<>& OnPurchaseItem();
    static engine::CallbackList<>& OnSkinSelection();

    static std::string_view TypeName(ItemTypes type);
    static std::string_view TypeName(SkinTypes type);
    // "Selected" + type name + "ID".
    static std::string SelectionKey(ItemTypes type);
    // "Selected{0}SkinID".
    static std::string SelectionKey(SkinTypes type);
    // type name + "_" + item number + "_IsPurchased".
    static std::string PurchaseKey(const Entry& entry);

    // The first start of the shop stores its initial keys once.
    static void InitStore();
    static EntryView Check(const Entry& entry);
    // Selects an owned entry, or buys it with the coins stored at this moment; the sounds and log lines of each.
    static PurchaseResult Purchase(const Entry& entry);
    static void SelectSkinButton(SkinTypes type, int skinButtonID);
    static bool IsSkinButtonChosen(SkinTypes type, int skinButtonID);

    // The stored number under `key` as an index into a list of `listSize`: outside the list it is 0 (the stored
    // value is kept); an empty list gives -1 with one warning.
    static int CheckedIndex(std::string_view key, int listSize);

    // Coin-gift clicks of one shop scene.
    class CheatCounter
    {
    public:
        // The sixth click in a row gives 5000 coins and returns true (the scene then loads again), only while the
        // stored "EditorCheats" is 1; otherwise a click does nothing.
        bool Click();
        int cheatClickCounter = 0;
    };

    // Clears the class-wide events (a new run).
    static void ResetProcessState();
};

} // namespace coilrun
