/*
 * Holds the state behind the templates in the header and runs the frame calls. Creating a system
 * goes through CheckPosition, then Register, and only after OnInitialize does the header insert it
 * into an update list; the walks here read those lists, while Destroy reads the registry's order
 * instead. Registry and lists are separate, so removing a system from one leaves the other
 * untouched.
 */
#include "framework/core/MoxWorld.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/core/Errors.hpp"
#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Exception.hpp"
#include "platform/engine/Log.hpp"

namespace mox::core
{
namespace
{

struct Registry
{
    // Lookup only; never iterated.
    std::unordered_map<std::type_index, ISystem*> byType;
    // The registered systems in registration order.
    std::vector<ISystem*> ordered;
    // Every instance the world made, registered or not, kept to the end of the process.
    std::vector<std::unique_ptr<ISystem>> owned;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

MoxWorld::UpdateLists& MoxWorld::Lists()
{
    static UpdateLists lists;
    return lists;
}

void MoxWorld::Awake()
{
    ENGINE_ASSERT_MAIN_THREAD();
    TheRegistry();
    Lists();
}

ISystem* MoxWorld::Find(std::type_index type)
{
    const Registry& registry = TheRegistry();
    const auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

void MoxWorld::Register(std::type_index type, std::unique_ptr<ISystem> system)
{
    Registry& registry = TheRegistry();
    // Both vectors get their room before anything is stored, so the two push_back calls cannot
    // fail on allocation and leave a type in the map without its owner.
    registry.owned.reserve(registry.owned.size() + 1);
    registry.ordered.reserve(registry.ordered.size() + 1);
    ISystem* raw = system.get();
    registry.byType.emplace(type, raw);
    registry.ordered.push_back(raw);
    registry.owned.push_back(std::move(system));
}

ISystem& MoxWorld::Unregister(std::type_index type)
{
    Registry& registry = TheRegistry();
    const auto it = registry.byType.find(type);
    if (it == registry.byType.end())
    {
        throw KeyNotFound();
    }
    ISystem* system = it->second;
    registry.byType.erase(it);
    // The find always succeeds, because Register adds to the map and to this vector together;
    // erasing end() would be undefined.
    registry.ordered.erase(std::find(registry.ordered.begin(), registry.ordered.end(), system));
    return *system;
}

// An order equal to the size is accepted: with 3 entries, 0 to 3 pass, while -1 and 4 throw.
void MoxWorld::CheckPosition(std::size_t listSize, int order)
{
    if (order < 0 || static_cast<std::size_t>(order) > listSize)
    {
        throw ArgumentOutOfRange();
    }
}

// Must run inside a catch block, since it describes the exception being handled.
void MoxWorld::LogDestroyFailure(std::string_view fullTypeName)
{
    const engine::ErrorReport report = engine::DescribeCurrentException();
    engine::Log::Error(fmt::format("Can not find system---{0}", fullTypeName));
    engine::Log::Error(report.message);
    engine::Log::Error(report.stackTrace.empty() ? std::string("(no stack trace)") : report.stackTrace);
}

void MoxWorld::Update(float deltaTime)
{
    ENGINE_ASSERT_MAIN_THREAD();
    Lists().update.CallEach([deltaTime](IUpdate& system) { system.OnUpdate(deltaTime); });
    kest::TimerUtil::Tick();
}

void MoxWorld::FixedUpdate(float fixedDeltaTime)
{
    ENGINE_ASSERT_MAIN_THREAD();
    Lists().fixedUpdate.CallEach([fixedDeltaTime](IFixedUpdate& system) { system.OnFixedUpdate(fixedDeltaTime); });
}

void MoxWorld::LateUpdate(float deltaTime)
{
    ENGINE_ASSERT_MAIN_THREAD();
    Lists().lateUpdate.CallEach([deltaTime](ILateUpdate& system) { system.OnLateUpdate(deltaTime); });
}

void MoxWorld::Destroy()
{
    ENGINE_ASSERT_MAIN_THREAD();
    // A copy: a system may destroy another while being de-initialised.
    const std::vector<ISystem*> systems = TheRegistry().ordered;
    // The copied pointers stay valid when a system is unregistered mid-loop, because owned still
    // holds the instance.
    for (ISystem* system : systems)
    {
        system->OnDeInitialize();
    }
}

void MoxWorld::ResetForTests()
{
    Registry& registry = TheRegistry();
    // The raw pointers go first and the owners last, so no list or map entry outlives its system.
    Lists() = UpdateLists{};
    registry.byType.clear();
    registry.ordered.clear();
    registry.owned.clear();
}

} // namespace mox::core
