#include "platform/engine/Component.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"

namespace engine
{

const std::string& Component::name() const
{
    return m_gameObject->name();
}

RoutineScheduler* Component::Scheduler() const
{
    if (!IsAlive() || m_gameObject == nullptr)
    {
        return nullptr;
    }
    return &m_gameObject->manager().Routines();
}

Coroutine Component::StartCoroutine(std::shared_ptr<IRoutine> routine)
{
    RoutineScheduler* scheduler = Scheduler();
    return scheduler != nullptr ? scheduler->Start(Id(), std::move(routine)) : Coroutine();
}

Coroutine Component::StartCoroutine(std::string name, std::shared_ptr<IRoutine> routine)
{
    RoutineScheduler* scheduler = Scheduler();
    return scheduler != nullptr ? scheduler->Start(Id(), std::move(routine), std::move(name)) : Coroutine();
}

void Component::StopCoroutine(std::string_view name)
{
    if (RoutineScheduler* scheduler = Scheduler())
    {
        scheduler->Stop(Id(), name);
    }
}

void Component::StopCoroutine(Coroutine handle)
{
    if (RoutineScheduler* scheduler = Scheduler())
    {
        scheduler->Stop(Id(), handle);
    }
}

void Component::StopAllCoroutines()
{
    if (RoutineScheduler* scheduler = Scheduler())
    {
        scheduler->StopAll(Id());
    }
}

} // namespace engine
