/*
 * Describes the second code module to the hot-update runtime through constant tables: the static
 * "Main" of the type "App", a factory for the component "App", and a load step. LoadDll relies on
 * both "App" entries, first when it instantiates the bundle's template and then when it calls
 * App.Main. The load step passes the list from HotFix2Classes to kest::ClassRegistry under this
 * module's name. The tables point at one another, so they are static constants and not locals.
 */
#include "app/client/App.hpp"
#include "app/modules/ModuleTables.hpp"
#include "framework/core/ISystem.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ClassEnumerator.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/game/GameView.hpp"
#include "lobby/history/HistoryView.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/MainController.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/result/ResultView.hpp"
#include "lobby/room/RoomView.hpp"
#include "lobby/shop/SettingView.hpp"
#include "lobby/shop/ShopView.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "lobby/squad/SquadView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletReconnectView.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "platform/engine/GameObject.hpp"

namespace client
{
namespace
{

engine::Component* CreateApp(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<mox::core::App>();
}

// The load step: the class table.
void LoadHotFix2()
{
    // The bases named in this list (BaseView, BaseController, ISystem) are described by
    // HotFixClasses, not here, so the registry has them only once the first module has loaded.
    kest::ClassRegistry::RegisterModule(HotFix2ModuleName, HotFix2Classes());
}

// These names are matched as text: LoadDll asks for "App" and "Main", so renaming a row here
// breaks the start-up without a compile error.
constexpr hotload::MethodEntry AppMethods[] = {
    {"Main", &mox::core::App::Main},
};

constexpr hotload::TypeEntry HotFix2Types[] = {
    {"App", AppMethods, std::size(AppMethods)},
};

constexpr hotload::FactoryEntry HotFix2Factories[] = {
    {"App", &CreateApp},
};

// The fields are filled by position, and each count comes from std::size, so a row added to an
// array is counted without a change here.
constexpr hotload::ModuleTable HotFix2Table{
    hotload::AbiVersion,         "HotFix2",   HotFix2Types, std::size(HotFix2Types), HotFix2Factories,
    std::size(HotFix2Factories), &LoadHotFix2};

} // namespace

std::vector<kest::ClassInfo> HotFix2Classes()
{
    using kest::ClassInfo;
    const std::type_index handlers = typeid(kest::network::MsgFuncClassAttribute);
    // A new view, controller or system of this module needs its own row with its base. The
    // handlers mark doesn't depend on the base: it stands on two controllers (LoginController,
    // MainController) and two views (GameView, RoomView).
    return {
        ClassInfo::Describe<LoginView, mox::ui::BaseView>(),
        ClassInfo::Describe<LoadingView, mox::ui::BaseView>(),
        ClassInfo::Describe<LoadingController, mox::ui::BaseController>(),
        ClassInfo::Describe<LoginController, mox::ui::BaseController>({}, {handlers}),
        ClassInfo::Describe<MainView, mox::ui::BaseView>(),
        ClassInfo::Describe<TipsView, mox::ui::BaseView>(),
        ClassInfo::Describe<TipsController, mox::ui::BaseController>(),
        ClassInfo::Describe<WalletReconnectView, mox::ui::BaseView>(),
        ClassInfo::Describe<WalletReconnectController, mox::ui::BaseController>(),
        ClassInfo::Describe<MainController, mox::ui::BaseController>({}, {handlers}),
        ClassInfo::Describe<GameView, mox::ui::BaseView>({}, {handlers}),
        ClassInfo::Describe<GameController, mox::ui::BaseController>(),
        ClassInfo::Describe<RoomView, mox::ui::BaseView>({}, {handlers}),
        ClassInfo::Describe<RoomController, mox::ui::BaseController>(),
        ClassInfo::Describe<SettingView, mox::ui::BaseView>(),
        ClassInfo::Describe<SettingController, mox::ui::BaseController>(),
        ClassInfo::Describe<ShopView, mox::ui::BaseView>(),
        ClassInfo::Describe<ShopController, mox::ui::BaseController>(),
        ClassInfo::Describe<HistoryView, mox::ui::BaseView>(),
        ClassInfo::Describe<HistoryController, mox::ui::BaseController>(),
        ClassInfo::Describe<SquadView, mox::ui::BaseView>(),
        ClassInfo::Describe<SquadController, mox::ui::BaseController>(),
        ClassInfo::Describe<ResultView, mox::ui::BaseView>(),
        ClassInfo::Describe<ResultController, mox::ui::BaseController>(),
        ClassInfo::Describe<ReconnectWindow, mox::ui::BaseView>(),
        ClassInfo::Describe<ReconnectController, mox::ui::BaseController>(),
        ClassInfo::Describe<AudioSystem, mox::core::ISystem>(),
        ClassInfo::Describe<EffectSystem, mox::core::ISystem>(),
        ClassInfo::Describe<SkinSystem, mox::core::ISystem>(),
    };
}

const hotload::ModuleTable* HotFix2Module()
{
    return &HotFix2Table;
}

} // namespace client
