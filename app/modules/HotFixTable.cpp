#include "app/modules/ModuleTables.hpp"
#include "framework/core/EventSystem.hpp"
#include "framework/core/InternalFixedUpdateSystem.hpp"
#include "framework/core/InternalLateUpdateSystem.hpp"
#include "framework/core/InternalUpdateSystem.hpp"
#include "framework/core/JDebug.hpp"
#include "framework/resources/BundleSchemeSettings.hpp"
#include "framework/resources/ResourceManifest.hpp"
#include "framework/resources/ResourceSystem.hpp"
#include "framework/resources/SceneSystem.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ClassEnumerator.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/ECSSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/messaging/classic/MessageSystem.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/hotload/Host.hpp"

namespace client
{
namespace
{

engine::Component* CreateMessengerManager(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<kest::messenger::MessengerManager>();
}

// The load step: the start-up settings of the framework (the debug tag, the bundle scheme) and of the network
// layer (the packet cipher's constants), then the match's frame source for the frame messages, then the class
// table. A malformed setting raises engine::MalformedSetting and the module is not loaded.
void LoadHotFix()
{
    if (engine::FrameDriver* driver = hotload::Host::Driver())
    {
        const engine::StoredSettings& settings = driver->GetSettings();
        const BundleScheme scheme = BundleSchemeSettings::Read(settings);
        const kest::network::CipherConstants cipher = kest::network::CipherConstants::FromSettings(settings);
        JDebug::LoadTag(settings);
        ResourceManifest::SetScheme(scheme);
        kest::network::CipherConstants::Install(cipher);
    }
    FrameBuffer::InstallFrameSource();
    kest::ClassRegistry::RegisterModule(HotFixModuleName, HotFixClasses());
}

constexpr hotload::FactoryEntry HotFixFactories[] = {
    {"MessengerManager", &CreateMessengerManager},
};

constexpr hotload::ModuleTable HotFixTable{hotload::AbiVersion,        "HotFix",   nullptr, 0, HotFixFactories,
                                           std::size(HotFixFactories), &LoadHotFix};

} // namespace

std::vector<kest::ClassInfo> HotFixClasses()
{
    using kest::ClassInfo;
    using namespace mox::core;
    using namespace mox::ui;
    const std::type_index handlers = typeid(kest::network::MsgFuncClassAttribute);
    return {
        ClassInfo::Describe<ISystem>("ISystem"),
        ClassInfo::Describe<IUpdate>("IUpdate"),
        ClassInfo::Describe<IFixedUpdate>("IFixedUpdate"),
        ClassInfo::Describe<ILateUpdate>("ILateUpdate"),
        ClassInfo::Describe<IDestroy>("IDestroy"),
        ClassInfo::Describe<InternalUpdateSystem, ISystem, IUpdate>(),
        ClassInfo::Describe<InternalFixedUpdateSystem, ISystem, IFixedUpdate>(),
        ClassInfo::Describe<InternalLateUpdateSystem, ISystem, ILateUpdate>(),
        ClassInfo::Describe<mox::events::EventSystem, ISystem>(),
        ClassInfo::Describe<ControllerSystem, ISystem>(),
        ClassInfo::Describe<UIViewSystem, ISystem>(),
        ClassInfo::Describe<ECSSystem, ISystem>(),
        ClassInfo::Describe<ResourceSystem, ISystem, IUpdate>(),
        ClassInfo::Describe<SceneSystem, ISystem, IUpdate>(),
        ClassInfo::Describe<kest::MessageSystem, ISystem, IUpdate>(),
        ClassInfo::Describe<IView>("IView"),
        ClassInfo::Describe<IController>("IController"),
        ClassInfo::Describe<BaseComponent>("BaseComponent"),
        ClassInfo::Describe<BaseView, BaseComponent, IView>("BaseView"),
        ClassInfo::Describe<BaseController, IController>("BaseController"),
        ClassInfo::Describe<MatchManager>({}, {handlers}),
        ClassInfo::Describe<StandardGame>({}, {handlers}),
    };
}

const hotload::ModuleTable* HotFixModule()
{
    return &HotFixTable;
}

} // namespace client
