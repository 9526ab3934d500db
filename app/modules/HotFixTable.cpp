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
#include "match/flow/FrameObservers.hpp"
#include "match/flow/HashLog.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/input/ScriptedInput.hpp"
#include "match/replay/ReplayRecorder.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/TickCount.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/messaging/classic/MessageSystem.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/hotload/Host.hpp"

#include <stdexcept>

namespace client
{
namespace
{

engine::Component* CreateMessengerManager(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<kest::messenger::MessengerManager>();
}

// The launcher's testing options for the match: the hash log, the replay recording, the script's verbs on the match's
// controls, and a scaled real-time clock, which the match's tick count and the messengers' real time then read as the
// frames do. A hash log or a recording that can not be written stops the load.
void TakeTestingOptions()
{
    FrameObservers::Clear();
    ScriptedInput::Reset();
    if (const std::string* file = hotload::Host::Option("hash-log"))
    {
        std::shared_ptr<HashLog> log = HashLog::Open(*file);
        if (log == nullptr)
        {
            throw std::runtime_error("hash log: can not write " + *file);
        }
        FrameObservers::Add(std::move(log));
    }
    if (const std::string* file = hotload::Host::Option("record"))
    {
        std::shared_ptr<ReplayRecorder> recorder = ReplayRecorder::Open(*file);
        if (recorder == nullptr)
        {
            throw std::runtime_error("replay: can not write " + *file);
        }
        FrameObservers::Add(std::move(recorder));
    }
    hotload::Host::SetScriptVerbHandler([](std::string_view verb, std::string_view value)
                                        { return ScriptedInput::Run(verb, value); });
    engine::FrameDriver* driver = hotload::Host::Driver();
    if (hotload::Host::Option("time-scale") != nullptr && driver != nullptr)
    {
        TickCount::SetClock(&driver->Clock());
        kest::messenger::MessengerClocks::SetRealClock(&driver->Clock());
    }
}

// The load step: the start-up settings of the framework (the debug tag, the bundle scheme) and of the network
// layer (the packet cipher's constants), then the match's frame source for the frame messages and the testing
// options, then the class table. A malformed setting raises engine::MalformedSetting and the module is not
// loaded.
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
    TakeTestingOptions();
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
