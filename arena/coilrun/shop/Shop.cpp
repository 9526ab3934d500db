/*
 * Turns the numbers kept in ArenaPrefs into shop decisions: what is owned, what is in use, what
 * can be paid for. Nothing is cached here, so a check reads the store afresh and a change shows as
 * soon as its key is written. Keys are built from type names and item numbers. A purchase or
 * choice writes its keys before it raises its event, because listeners answer by reading those
 * keys again. The two events are shared by the whole process and hold listeners until these are
 * removed or the lists are cleared.
 */
#include "arena/coilrun/shop/Shop.hpp"

#include <set>

#include <fmt/format.h>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "platform/engine/Log.hpp"

namespace coilrun
{

// The list is a function-local static, built on the first call, so subscribing does not depend on
// the order in which static objects are set up.
engine::CallbackList<>& Shop::OnPurchaseItem()
{
    static engine::CallbackList<> s_event;
    return s_event;
}

engine::CallbackList<>& Shop::OnSkinSelection()
{
    static engine::CallbackList<> s_event;
    return s_event;
}

void Shop::ResetProcessState()
{
    OnPurchaseItem().Clear();
    OnSkinSelection().Clear();
}

// The returned name becomes part of stored keys; changing it would cut existing saves off from
// their purchases and selection.
std::string_view Shop::TypeName(ItemTypes)
{
    return "Skin";
}

std::string_view Shop::TypeName(SkinTypes type)
{
    return type == SkinTypes::Food ? "Food" : "Pit";
}

std::string Shop::SelectionKey(ItemTypes type)
{
    return fmt::format("Selected{}ID", TypeName(type));
}

// Food gives "SelectedFoodSkinID" and Pit gives "SelectedPitSkinID";
// SkinManager::UpdatePitBackground spells the latter out, so the two must stay equal.
std::string Shop::SelectionKey(SkinTypes type)
{
    return fmt::format("Selected{0}SkinID", TypeName(type));
}

// Skin number 3 gives "Skin_3_IsPurchased".
std::string Shop::PurchaseKey(const Entry& entry)
{
    return fmt::format("{}_{}_IsPurchased", TypeName(entry.itemType), entry.itemID);
}

void Shop::InitStore()
{
    if (ArenaPrefs::GetInt("ShopIsInited") != 0)
    {
        return;
    }
    // The flag is written under the same OneSave as the initial numbers, so it is not saved apart
    // from them.
    const ArenaPrefs::OneSave oneSave;
    ArenaPrefs::SetInt("SelectedTableID", 0);
    ArenaPrefs::SetInt("SelectedBallID", 100);
    ArenaPrefs::SetInt("SelectedCupID", 200);
    ArenaPrefs::SetInt("ShopIsInited", 1);
    engine::Log::Info("Shop is inited successfuly!");
}

Shop::EntryView Shop::Check(const Entry& entry)
{
    EntryView view;
    // An entry priced 0 counts as owned without any stored key, so it can be selected at once.
    view.isPurchased = ArenaPrefs::GetInt(PurchaseKey(entry)) == 1 || entry.itemPrice == 0;
    view.isSelected = ArenaPrefs::GetInt(SelectionKey(entry.itemType)) == entry.itemID;
    if (view.isPurchased)
    {
        view.buttonSprite = view.isSelected ? 2 : 1;
        view.buttonCaption = view.isSelected ? "In Use" : "Use";
        view.priceLabel = "<color=cyan>Purchased</color>";
        view.coinIconShown = false;
    }
    else
    {
        view.buttonSprite = 0;
        view.buttonCaption = "Buy";
        view.priceLabel = fmt::format("{}", entry.itemPrice);
        view.coinIconShown = true;
    }
    return view;
}

Shop::PurchaseResult Shop::Purchase(const Entry& entry)
{
    const EntryView view = Check(entry);
    // The coins are read from the store now, not from the last refresh of the label.
    const std::int32_t playerCoins = ArenaPrefs::GetInt("PlayerCoins");
    engine::Log::Info(fmt::format("Purchase command received: ItemName: {}\r\nItemType: {}\r\nItemID: {}\r\nItemPrice: "
                                  "{}\r\nPlayerCoins: {}\r\nItemIsPurchased: {}\r\nItemIsSelected: {}",
                                  entry.itemName, TypeName(entry.itemType), entry.itemID, entry.itemPrice, playerCoins,
                                  view.isPurchased ? "True" : "False", view.isSelected ? "True" : "False"));
    // Ownership is tested before the coins, so choosing an owned entry costs nothing and works
    // with an empty purse.
    if (view.isPurchased)
    {
        engine::Log::Info("Item is Selected: " + entry.itemName);
        ArenaPrefs::SetInt(SelectionKey(entry.itemType), entry.itemID);
        OnPurchaseItem().Invoke();
        PlaySfx(10, 1.0F);
        return PurchaseResult::Selected;
    }
    // Coins equal to the price are enough: 500 coins for a price of 500 pass this test and leave
    // 0.
    if (playerCoins < entry.itemPrice)
    {
        engine::Log::Info("Not enough coin to purchase this item.");
        PlaySfx(12, 1.0F);
        return PurchaseResult::NotEnoughCoins;
    }
    engine::Log::Info("Item is purchased: " + entry.itemName);
    {
        // The entry, its use and the coins paid reach the file together.
        const ArenaPrefs::OneSave oneSave;
        ArenaPrefs::SetInt(PurchaseKey(entry), 1);
        ArenaPrefs::SetInt(SelectionKey(entry.itemType), entry.itemID);
        ArenaPrefs::SetInt("PlayerCoins", playerCoins - entry.itemPrice);
    }
    // The inner block has ended the OneSave by now, so listeners run after the grouped write.
    PlaySfx(11, 1.0F);
    OnPurchaseItem().Invoke();
    return PurchaseResult::Bought;
}

void Shop::SelectSkinButton(SkinTypes type, int skinButtonID)
{
    PlaySfx(10, 1.0F);
    engine::Log::Info(fmt::format("{0} skin button selected: #{1}", TypeName(type), skinButtonID));
    ArenaPrefs::SetInt(SelectionKey(type), skinButtonID);
    OnSkinSelection().Invoke();
}

bool Shop::IsSkinButtonChosen(SkinTypes type, int skinButtonID)
{
    return ArenaPrefs::GetInt(SelectionKey(type)) == skinButtonID;
}

// With a list of 4, a stored 3 gives 3, while a stored 4 or -1 gives 0. Callers must test for -1
// before indexing.
int Shop::CheckedIndex(std::string_view key, int listSize)
{
    if (listSize <= 0)
    {
        static std::set<std::string, std::less<>> s_warned;
        // insert reports true only for a key not yet in the set, which limits the warning to one
        // per key for the whole process.
        if (s_warned.insert(std::string(key)).second)
        {
            engine::Log::Warning(fmt::format("Shop: no entries to look '{}' up in", key));
        }
        return -1;
    }
    const std::int32_t stored = ArenaPrefs::GetInt(key);
    return stored >= 0 && stored < listSize ? stored : 0;
}

bool Shop::CheatCounter::Click()
{
    if (ArenaPrefs::GetInt("EditorCheats") != 1)
    {
        return false;
    }
    // Five clicks raise the counter to 5 and return here; the sixth makes it 6, pays out and
    // starts the count again from 0.
    if (++cheatClickCounter < 6)
    {
        return false;
    }
    PlaySfx(8, 1.0F);
    cheatClickCounter = 0;
    ArenaPrefs::AddInt("PlayerCoins", 5000);
    return true;
}

} // namespace coilrun
