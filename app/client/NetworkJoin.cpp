/*
 * Connects the network layer, the lobby's views and the match flow by filling in their callback
 * tables, so that they reach one another through functions set here. Most callbacks fetch the view
 * system from MoxWorld when they run, so the world must exist by then. The finder set last gives
 * the application object its way to the match connection.
 */
#include "app/client/NetworkJoin.hpp"

#include <any>
#include <utility>

#include "app/client/MatchMessengerAccess.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/game/GameView.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/result/ResultView.hpp"
#include "match/flow/MatchHandlers.hpp"
#include "match/flow/MatchScreens.hpp"
#include "net/messaging/LobbyServices.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"

namespace client
{
namespace
{
// The key-G view of the match messenger: one adapter for the run, pointed at the manager's match messenger each
// time the application object asks for it.
class MatchMessenger final : public IMatchMessenger
{
public:
    // Keeps a plain pointer without owning the messenger, so the binding is good only while the
    // manager keeps that messenger alive.
    void Bind(kest::messenger::PvpMessenger& messenger) { m_messenger = &messenger; }
    // Needs an earlier Bind, as the pointer starts out null; the finder below binds before it
    // hands the adapter out.
    void Stop() override { m_messenger->Stop(); }

private:
    kest::messenger::PvpMessenger* m_messenger = nullptr;
};
} // namespace

void InstallNetworkJoin()
{
    kest::network::MsgFuncClassAttribute::SetModules({&MatchHandlerTable(), &LobbyHandlerTable()});
    kest::messenger::LobbyServices& services = kest::messenger::LobbyServices::Current();
    services.ShowLoadingView = [] { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Show<LoadingView>(); };
    services.HideLoadingView = [] { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Hide<LoadingView>(); };
    services.CheckBattle = [] { MainView::CheckBattle(); };
    services.ResumeWalletPairing = [] { return LoginView::ResumeConnectorSession(); };
    MatchScreens::Current().PushLobbyView = []
    { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<MainView>(); };
    MatchScreens::Current().PushGameView = []
    { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<GameView>(); };
    // The parameter travels inside a std::any, so the receiving window has to take it out as
    // exactly ReconnectParam.
    MatchScreens::Current().PushReconnectWindow = [](ReconnectParam param)
    { mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<ReconnectWindow>(std::any(std::move(param))); };
    MatchMessengerAccess::SetFinder(
        []() -> IMatchMessenger*
        {
            static MatchMessenger adapter;
            kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
            // Both can be absent, and the check runs on every request, so a stale binding in the
            // adapter is not handed out again.
            if (manager == nullptr || manager->PVPMsger() == nullptr)
            {
                return nullptr;
            }
            adapter.Bind(*manager->PVPMsger());
            return &adapter;
        });
}

} // namespace client
