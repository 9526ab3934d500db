/*
 * Copies the page picked on each of the two selectors into the screen's SettingController as a
 * plain index, and pushes MainView when the close button is pressed.
 */
#include "lobby/shop/SettingView.hpp"

#include "lobby/main/LobbyAccess.hpp"
#include "lobby/main/MainView.hpp"

namespace client
{

void SettingView::OnInjected()
{
    BaseView::OnInjected();
    // Wiring happens once per view, so a repeated injection must not add the handlers a second
    // time.
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnClose, [this] { OnCloseButtonClicked(); });
    // The handlers hold a bare this, so they test this token first and do nothing once the view is
    // gone.
    const std::weak_ptr<const void> alive = Lifetime();
    if (FoodCtrl != nullptr)
    {
        FoodCtrl->onChanged.Add(
            [this, alive]
            {
                if (!alive.expired())
                {
                    OnFoodChanged();
                }
            });
    }
    if (PitsCtrl != nullptr)
    {
        PitsCtrl->onChanged.Add(
            [this, alive]
            {
                if (!alive.expired())
                {
                    OnPitChanged();
                }
            });
    }
}

void SettingView::OnFoodChanged()
{
    // Page 1 is stored as FoodType 1. Without a SettingController the change is dropped.
    if (SettingController* settings = Settings(); settings != nullptr && FoodCtrl != nullptr)
    {
        settings->FoodType = FoodCtrl->selectedIndex();
    }
}

void SettingView::OnPitChanged()
{
    if (SettingController* settings = Settings(); settings != nullptr && PitsCtrl != nullptr)
    {
        settings->PitType = PitsCtrl->selectedIndex();
    }
}

void SettingView::OnCloseButtonClicked()
{
    lobby_access::Views().Push<MainView>();
}

} // namespace client
