#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.hpp"
#include "platform/engine/Yield.hpp"

namespace engine
{

// The handle of one started routine; empty when nothing was started.
class Coroutine
{
public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id) : m_id(id) {}
    std::uint64_t Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const Coroutine&) const = default;

private:
    std::uint64_t m_id = 0;
};

// Runs the routines of every component, each owned by the component that started it.
//
// - The first step runs inside Start.
// - The routine phase (after the update phase) resumes, in start order, every routine whose wait is over:
//   a plain yield waits one frame, WaitForSeconds until the frame's game time reaches the end of the wait,
//   WaitForSecondsRealtime the same on the clock's time, an
//   operation until it is done. A routine started during a frame first resumes in the next frame's phase.
// - The end-of-frame phase resumes the routines that yielded WaitForEndOfFrame in that frame (before the phase).
// - A yielded routine is pushed and stepped at once; when it ends, the routine that yielded it goes on in the
//   same pass.
// - Stop marks a routine dead; its frames are destroyed once no step is running, never while one executes.
// - An exception from a step is logged and ends that routine only.
class RoutineScheduler
{
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(ObjectId owner, std::shared_ptr<IRoutine> routine, std::string name = {});
    void Stop(Coroutine handle);
    // Stops the routine of that handle if this owner started it.
    void Stop(ObjectId owner, Coroutine handle);
    // Stops the owner's routines that were started under this name.
    void Stop(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);
    void StopEverything();

    // Frame bookkeeping, from the frame driver: the frame number, its game time (scaled) and the clock's time in
    // milliseconds; without the clock's time it is the game time.
    void BeginFrame(std::uint64_t frame, std::uint64_t gameTimeMs);
    void BeginFrame(std::uint64_t frame, std::uint64_t gameTimeMs, std::uint64_t realtimeMs);
    void RunRoutinePhase();
    void RunEndOfFramePhase();

    bool IsRunning(Coroutine handle) const;
    std::size_t RunningCount() const;
    // Depth of routine steps on the stack; 0 when none executes.
    int StepDepth() const { return m_stepDepth; }

private:
    struct Entry;

    void Advance(Entry& entry);
    void Kill(Entry& entry);
    void Collect();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::shared_ptr<IRoutine>> m_graveyard;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_frame = 0;
    std::uint64_t m_nowMs = 0;
    std::uint64_t m_realMs = 0;
    int m_stepDepth = 0;
    int m_passDepth = 0;
    bool m_inEndOfFrame = false;
    bool m_collecting = false;
};

} // namespace engine
