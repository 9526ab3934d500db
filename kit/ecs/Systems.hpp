#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kit/ecs/ISystem.hpp"

namespace kest::tessel::ecs
{

// The update phases a system class takes part in, as bits of SystemType::phases.
enum SystemPhase : std::uint8_t
{
    PhaseUpdate = 1,
    PhaseFixedUpdate = 2,
    PhaseLateUpdate = 4,
    PhaseCleanup = 8,
};

// A system class at run time: its exact type and the update phases its interfaces allow.
struct SystemType
{
    std::type_index type;
    std::uint8_t phases;
};

template <std::derived_from<ISystem> T>
SystemType SystemTypeOf()
{
    std::uint8_t phases = 0;
    if constexpr (std::is_base_of_v<IUpdateSystem, T>)
    {
        phases |= PhaseUpdate;
    }
    if constexpr (std::is_base_of_v<IFixedUpdateSystem, T>)
    {
        phases |= PhaseFixedUpdate;
    }
    if constexpr (std::is_base_of_v<ILateUpdateSystem, T>)
    {
        phases |= PhaseLateUpdate;
    }
    if constexpr (std::is_base_of_v<IFixedCleanupSystem, T>)
    {
        phases |= PhaseCleanup;
    }
    return SystemType{std::type_index(typeid(T)), phases};
}

// Holds the systems over one context and runs them phase by phase, each phase in the order of adding. The
// systems of the four update phases can be switched off and on by class; Initialize and Shutdown reach all.
class Systems : public IInitializeSystem,
                public IUpdateSystem,
                public IFixedUpdateSystem,
                public ILateUpdateSystem,
                public IShutDownSystem,
                public IFixedCleanupSystem
{
public:
    template <class T>
    struct SystemBundle
    {
        std::shared_ptr<T> system;
        bool enable = true;
    };

    Systems() = default;

    void Initialize(Context& ctx) override;
    void Shutdown(Context& ctx) override;
    void LateUpdate(Context& ctx, TimeStep timeStep) override;
    void Update(Context& ctx, TimeStep timeStep) override;
    void FixedUpdate(Context& ctx) override;
    void Cleanup(Context& ctx) override;

    // Files the system under every phase interface it implements; no duplicate test.
    virtual Systems& Add(std::shared_ptr<ISystem> system);

    void SetSystemEnable(Context& context, SystemType tp, bool enable);

    template <std::derived_from<ISystem> T>
    void SetSystemEnable(Context& context, bool enable)
    {
        SetSystemEnable(context, SystemTypeOf<T>(), enable);
    }

    // Whether every system of exactly this class in the four update phases is switched on (true when there is
    // none).
    bool IsSystemEnable(SystemType tp) const;
    template <std::derived_from<ISystem> T>
    bool IsSystemEnable() const
    {
        return IsSystemEnable(SystemTypeOf<T>());
    }

private:
    std::vector<std::shared_ptr<IInitializeSystem>> mInitializeSystems;
    std::vector<std::shared_ptr<IShutDownSystem>> mShutDownSystems;
    std::vector<std::shared_ptr<ISystemActivateHandler>> mActivateListeners;
    std::vector<SystemBundle<IUpdateSystem>> mUpdateSystems;
    std::vector<SystemBundle<IFixedUpdateSystem>> mFixedUpdateSystems;
    std::vector<SystemBundle<ILateUpdateSystem>> mLateUpdateSystems;
    std::vector<SystemBundle<IFixedCleanupSystem>> mFixedCleanupSystems;
};

} // namespace kest::tessel::ecs
