#include "app/client/App.hpp"
#include "app/modules/ModuleTables.hpp"
#include "platform/engine/GameObject.hpp"

namespace client
{
namespace
{

engine::Component* CreateApp(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<mox::core::App>();
}

constexpr hotload::MethodEntry AppMethods[] = {
    {"Main", &mox::core::App::Main},
};

constexpr hotload::TypeEntry HotFix2Types[] = {
    {"App", AppMethods, std::size(AppMethods)},
};

constexpr hotload::FactoryEntry HotFix2Factories[] = {
    {"App", &CreateApp},
};

constexpr hotload::ModuleTable HotFix2Table{hotload::AbiVersion,     "HotFix2",        HotFix2Types,
                                            std::size(HotFix2Types), HotFix2Factories, std::size(HotFix2Factories)};

} // namespace

const hotload::ModuleTable* HotFix2Module()
{
    return &HotFix2Table;
}

} // namespace client
