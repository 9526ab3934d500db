#include "app/modules/ModuleTables.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace client
{
namespace
{

engine::Component* CreateMessengerManager(engine::GameObject& gameObject)
{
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
