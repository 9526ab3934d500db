/*
 * Sorts each added system into one list per interface it implements, then runs a phase by walking
 * that phase's list. Entries in the four update-phase lists carry an enable flag that the walk
 * tests, while the initialize, shutdown and listener lists have none. SetSystemEnable flips those
 * flags by exact class and then notifies the listeners of that class. Systems implements the phase
 * interfaces too, so one instance can be added to another and run as a single entry.
 */
#include "kit/ecs/Systems.hpp"

namespace kest::tessel::ecs
{

namespace
{

// Appends a bundle when the system implements the phase interface.
template <class Phase>
void FileBundle(std::vector<Systems::SystemBundle<Phase>>& list, const std::shared_ptr<ISystem>& system)
{
    // The cast shares ownership with the caller's pointer and gives null for a missing interface
    // or a null system, which is then not filed.
    if (auto phase = std::dynamic_pointer_cast<Phase>(system))
    {
        list.push_back(Systems::SystemBundle<Phase>{std::move(phase), true});
    }
}

template <class Phase>
void FileDirect(std::vector<std::shared_ptr<Phase>>& list, const std::shared_ptr<ISystem>& system)
{
    if (auto phase = std::dynamic_pointer_cast<Phase>(system))
    {
        list.push_back(std::move(phase));
    }
}

// Switches the bundles of exactly this class; returns how many changed.
template <class Phase>
int Switch(std::vector<Systems::SystemBundle<Phase>>& list, std::type_index type, bool enable)
{
    int changed = 0;
    for (auto& bundle : list)
    {
        // The comparison uses the object's run-time class, so a system of a derived class does not
        // match its base. Entries already in the wanted state are not counted.
        if (bundle.enable != enable && std::type_index(typeid(*bundle.system)) == type)
        {
            bundle.enable = enable;
            ++changed;
        }
    }
    return changed;
}

template <class Phase>
bool AllOn(const std::vector<Systems::SystemBundle<Phase>>& list, std::type_index type)
{
    for (const auto& bundle : list)
    {
        if (!bundle.enable && std::type_index(typeid(*bundle.system)) == type)
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool Systems::IsSystemEnable(SystemType tp) const
{
    return AllOn(mUpdateSystems, tp.type) && AllOn(mFixedUpdateSystems, tp.type) &&
           AllOn(mLateUpdateSystems, tp.type) && AllOn(mFixedCleanupSystems, tp.type);
}

Systems& Systems::Add(std::shared_ptr<ISystem> system)
{
    // A system with several phases sits in several lists that share the one object; adding it
    // twice makes it run twice in each of its phases.
    FileDirect(mInitializeSystems, system);
    FileDirect(mShutDownSystems, system);
    FileDirect(mActivateListeners, system);
    FileBundle(mUpdateSystems, system);
    FileBundle(mFixedUpdateSystems, system);
    FileBundle(mLateUpdateSystems, system);
    FileBundle(mFixedCleanupSystems, system);
    return *this;
}

// Each pass walks by position and reads the count before every step, so entries appended during the pass run
// in it. The element is copied out first: an append may move the list.
void Systems::Initialize(Context& ctx)
{
    for (std::size_t i = 0; i < mInitializeSystems.size(); ++i)
    {
        IInitializeSystem* system = mInitializeSystems[i].get();
        system->Initialize(ctx);
    }
}

void Systems::Shutdown(Context& ctx)
{
    for (std::size_t i = 0; i < mShutDownSystems.size(); ++i)
    {
        IShutDownSystem* system = mShutDownSystems[i].get();
        system->Shutdown(ctx);
    }
}

void Systems::Update(Context& ctx, TimeStep timeStep)
{
    for (std::size_t i = 0; i < mUpdateSystems.size(); ++i)
    {
        // The flag is read when the entry is reached, so a system switched off earlier in this
        // pass is already skipped.
        if (mUpdateSystems[i].enable)
        {
            IUpdateSystem* system = mUpdateSystems[i].system.get();
            system->Update(ctx, timeStep);
        }
    }
}

void Systems::FixedUpdate(Context& ctx)
{
    for (std::size_t i = 0; i < mFixedUpdateSystems.size(); ++i)
    {
        if (mFixedUpdateSystems[i].enable)
        {
            IFixedUpdateSystem* system = mFixedUpdateSystems[i].system.get();
            system->FixedUpdate(ctx);
        }
    }
}

void Systems::LateUpdate(Context& ctx, TimeStep timeStep)
{
    for (std::size_t i = 0; i < mLateUpdateSystems.size(); ++i)
    {
        if (mLateUpdateSystems[i].enable)
        {
            ILateUpdateSystem* system = mLateUpdateSystems[i].system.get();
            system->LateUpdate(ctx, timeStep);
        }
    }
}

void Systems::Cleanup(Context& ctx)
{
    for (std::size_t i = 0; i < mFixedCleanupSystems.size(); ++i)
    {
        if (mFixedCleanupSystems[i].enable)
        {
            IFixedCleanupSystem* system = mFixedCleanupSystems[i].system.get();
            system->Cleanup(ctx);
        }
    }
}

void Systems::SetSystemEnable(Context& context, SystemType tp, bool enable)
{
    int changed = 0;
    // A class with the update and cleanup phases has phases 1 | 8 = 9, so only those two lists are
    // searched.
    if (tp.phases & PhaseUpdate)
    {
        changed += Switch(mUpdateSystems, tp.type, enable);
    }
    if (tp.phases & PhaseFixedUpdate)
    {
        changed += Switch(mFixedUpdateSystems, tp.type, enable);
    }
    if (tp.phases & PhaseLateUpdate)
    {
        changed += Switch(mLateUpdateSystems, tp.type, enable);
    }
    if (tp.phases & PhaseCleanup)
    {
        changed += Switch(mFixedCleanupSystems, tp.type, enable);
    }
    // Listeners hear only of a real change: repeating a call, or naming a class with no filed
    // update-phase system, stops here.
    if (changed < 1)
    {
        return;
    }
    // Runs after the flags are switched, so a handler finds the phases of its class already
    // changed. A listener filed once is called once, even when changed is 2 because it takes part
    // in two phases.
    for (std::size_t i = 0; i < mActivateListeners.size(); ++i)
    {
        ISystemActivateHandler* listener = mActivateListeners[i].get();
        if (std::type_index(typeid(*listener)) == tp.type)
        {
            if (enable)
            {
                listener->Activate(context);
            }
            else
            {
                listener->Deactivate(context);
            }
        }
    }
}

} // namespace kest::tessel::ecs
