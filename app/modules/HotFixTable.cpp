#include "app/modules/ModuleTables.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace client
{
namespace
{

// The module's start-up, with its one component: the frame messages read their frames from the match's pool,
// then the manager wakes (registry, handlers, connections).
engine::Component* CreateMessengerManager(engine::GameObject& gameObject)
{
    FrameBuffer::InstallFrameSource();
    return gameObject.AddComponent<kest::messenger::MessengerManager>();
}

constexpr hotload::FactoryEntry HotFixFactories[] = {
    {"MessengerManager", &CreateMessengerManager},
};

constexpr hotload::ModuleTable HotFixTable{hotload::AbiVersion,       "HotFix", nullptr, 0, HotFixFactories,
                                           std::size(HotFixFactories)};

} // namespace

const hotload::ModuleTable* HotFixModule()
{
    return &HotFixTable;
}

} // namespace client
