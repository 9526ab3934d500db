/*
 * Forwards a component's routine calls to the scene manager's scheduler, with the component's Id()
 * as the owner. Scheduler() is the gate: it gives null for a dead or unattached component, and
 * callers then return an empty handle, false or nothing. Calls by name are routines too:
 * StartInvoke wraps the callback in an InvokeSteps and keeps its name and handle in m_invocations.
 * The scheduler is not given those names, so cancelling and querying go through that list.
 */
#include "platform/engine/Component.hpp"

#include <algorithm>
#include <cmath>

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

namespace
{

std::uint64_t DelayMs(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0F)
    {
        return 0;
    }
    // The cap of 1e9 seconds comes before the multiplication, so llround gets at most 1e12 and
    // cannot overflow. 0.0166 seconds becomes 17 ms.
    return static_cast<std::uint64_t>(std::llround(std::min(static_cast<double>(seconds), 1e9) * 1000.0));
}

// Waits to a due time on the manager's game time, calls, and for a repeat moves the due time on by the rate.
class InvokeSteps final : public IRoutine
{
public:
    InvokeSteps(SceneManager& scenes, std::uint64_t firstMs, std::uint64_t rateMs, std::function<void()> call)
        : m_scenes(scenes), m_dueMs(scenes.GameTimeMs() + firstMs), m_rateMs(rateMs), m_call(std::move(call))
    {
    }

    bool MoveNext() override
    {
        const std::uint64_t now = m_scenes.GameTimeMs();
        // The first step runs while the routine is being started; m_waited keeps it from calling
        // then, even with a delay of 0.
        if (m_waited && now >= m_dueMs)
        {
            if (m_call)
            {
                m_call();
            }
            if (m_rateMs == 0)
            {
                return false;
            }
            // Counts from the old due time, not from now: due at 1000 with a rate of 500, a call
            // made at 1016 is followed by one due at 1500. Each step calls at most once, so when
            // the new due time has also passed, the next step makes that call.
            m_dueMs += m_rateMs;
        }
        m_waited = true;
        const std::uint64_t left = m_dueMs > now ? m_dueMs - now : 0;
        m_current = left == 0 ? Yield() : Yield(WaitForSeconds{static_cast<float>(static_cast<double>(left) / 1000.0)});
        return true;
    }
    const Yield& Current() const override { return m_current; }
    void Reset() override {}

private:
    SceneManager& m_scenes;
    std::uint64_t m_dueMs;
    std::uint64_t m_rateMs;
    std::function<void()> m_call;
    Yield m_current;
    bool m_waited = false;
};

} // namespace

void Component::StartInvoke(std::string name, float time, float repeatRate, std::function<void()> call)
{
    RoutineScheduler* scheduler = Scheduler();
    if (scheduler == nullptr)
    {
        return;
    }
    // A routine that ends does not remove its own entry, so finished ones are dropped here to keep
    // the list from growing with each new call.
    std::erase_if(m_invocations, [scheduler](const Invocation& old) { return !scheduler->IsRunning(old.handle); });
    auto steps =
        std::make_shared<InvokeSteps>(m_gameObject->manager(), DelayMs(time), DelayMs(repeatRate), std::move(call));
    // The first step only sets up the wait, so the callback does not run before its entry is in
    // the list.
    const Coroutine handle = scheduler->Start(Id(), std::move(steps));
    m_invocations.push_back(Invocation{std::move(name), handle});
}

void Component::Invoke(std::string name, float time, std::function<void()> call)
{
    StartInvoke(std::move(name), time, 0.0F, std::move(call));
}

void Component::InvokeRepeating(std::string name, float time, float repeatRate, std::function<void()> call)
{
    if (!std::isfinite(repeatRate) || repeatRate <= 0.0F)
    {
        // InvokeSteps reads a rate of 0 as a single call.
        repeatRate = 0.0F;
    }
    StartInvoke(std::move(name), time, repeatRate, std::move(call));
}

void Component::CancelInvoke()
{
    RoutineScheduler* scheduler = Scheduler();
    for (const Invocation& invocation : m_invocations)
    {
        if (scheduler != nullptr)
        {
            scheduler->Stop(Id(), invocation.handle);
        }
    }
    // Emptied even without a scheduler, when there is nothing to stop.
    m_invocations.clear();
}

void Component::CancelInvoke(std::string_view name)
{
    RoutineScheduler* scheduler = Scheduler();
    std::erase_if(m_invocations,
                  [&](const Invocation& invocation)
                  {
                      if (invocation.name != name)
                      {
                          return false;
                      }
                      if (scheduler != nullptr)
                      {
                          scheduler->Stop(Id(), invocation.handle);
                      }
                      return true;
                  });
}

bool Component::IsInvoking(std::string_view name) const
{
    RoutineScheduler* scheduler = Scheduler();
    // An entry can outlast its routine until the next StartInvoke, so a matching name is not
    // enough; its handle must still be running.
    return scheduler != nullptr &&
           std::any_of(m_invocations.begin(), m_invocations.end(),
                       [&](const Invocation& invocation)
                       { return invocation.name == name && scheduler->IsRunning(invocation.handle); });
}

} // namespace engine
