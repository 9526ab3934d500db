/*
 * Wires the close button of a lobby screen to push MainView, once per object however often
 * OnInjected runs.
 */
#include "lobby/main/LobbyScreens.hpp"

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/main/MainView.hpp"

namespace client
{

void LobbyScreen::OnInjected()
{
    BaseView::OnInjected();
    if (m_wired)
    {
        return;
    }
    m_wired = true;
    AddClick(BtnClose, [] { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<MainView>(); });
}

} // namespace client
