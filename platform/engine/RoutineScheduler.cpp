/*
 * Steps routines frame by frame and keeps the destruction of their frames apart from their
 * execution. Start and the two phase methods hand an entry to Advance, which steps it until it has
 * to wait or ends; the wait recorded there decides which later phase resumes it. Finished and
 * stopped routines are moved to m_graveyard, which Collect empties once m_stepDepth is back at
 * zero. BeginFrame has to come before a frame's phases, because they compare each wait with the
 * frame number and times it stores.
 */
#include "platform/engine/RoutineScheduler.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Exception.hpp"
#include "platform/engine/MainThread.hpp"

namespace engine
{

// Held through a unique_ptr, so the references used by Advance and the phases stay valid when a
// step starts another routine and m_entries reallocates.
struct RoutineScheduler::Entry
{
    enum class Wait
    {
        NextFrame,
        Seconds,
        RealSeconds,
        EndOfFrame,
        Operation,
    };

    std::uint64_t id = 0;
    ObjectId owner{};
    std::string name;
    // Innermost routine last: back() is the one stepped, and those below it wait for it to end.
    std::vector<std::shared_ptr<IRoutine>> stack;
    Wait wait = Wait::NextFrame;
    // Counted on the game time for Seconds and on the real time for RealSeconds; the other waits
    // ignore it.
    std::uint64_t resumeAtMs = 0;
    std::uint64_t endOfFrame = 0;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t startFrame = 0;
    // True while a step of this entry is on the call stack; Kill must then leave the stack alone.
    bool running = false;
    bool dead = false;
};

namespace
{

std::uint64_t SecondsToMs(float seconds)
{
    // Written as a negation so that NaN lands here too, along with zero and negative waits.
    if (!(seconds > 0.0f))
    {
        return 0;
    }
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    return ms >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(ms);
}

} // namespace

RoutineScheduler::RoutineScheduler()
{
    m_entries.reserve(64);
    m_graveyard.reserve(16);
}

RoutineScheduler::~RoutineScheduler()
{
    // Frames are destroyed here, while the members still exist, since their destructors may call
    // back into the scheduler.
    StopEverything();
}

Coroutine RoutineScheduler::Start(ObjectId owner, std::shared_ptr<IRoutine> routine, std::string name)
{
    ENGINE_ASSERT_MAIN_THREAD();
    if (!routine)
    {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->stack.push_back(std::move(routine));
    entry->startFrame = m_frame;
    Entry& started = *entry;
    m_entries.push_back(std::move(entry));
    // Taken before the first step, because Collect below may already erase the entry if the
    // routine ends at once. Ids start at 1, so an empty handle matches no entry.
    const Coroutine handle(started.id);
    ++m_passDepth;
    Advance(started);
    --m_passDepth;
    Collect();
    return handle;
}

void RoutineScheduler::Advance(Entry& entry)
{
    while (!entry.dead)
    {
        IRoutine& top = *entry.stack.back();
        bool more = false;
        entry.running = true;
        ++m_stepDepth;
        try
        {
            more = top.MoveNext();
        }
        catch (...)
        {
            LogCurrentException("Routine step failed: ");
            entry.dead = true;
        }
        --m_stepDepth;
        entry.running = false;
        if (entry.dead)
        {
            break;
        }
        if (!more)
        {
            // Moved out rather than destroyed here: this Advance may itself run inside another
            // routine's step, and destructors have to wait for Collect.
            m_graveyard.push_back(std::move(entry.stack.back()));
            entry.stack.pop_back();
            if (entry.stack.empty())
            {
                entry.dead = true;
                break;
            }
            continue; // the routine that yielded the finished one goes on now
        }
        const Yield& yielded = top.Current();
        entry.operation.reset();
        switch (yielded.kind())
        {
            case Yield::Kind::NextFrame:
                entry.wait = Entry::Wait::NextFrame;
                return;
            case Yield::Kind::Seconds:
                entry.wait = Entry::Wait::Seconds;
                entry.resumeAtMs = m_nowMs + SecondsToMs(yielded.seconds());
                return;
            case Yield::Kind::RealSeconds:
                entry.wait = Entry::Wait::RealSeconds;
                entry.resumeAtMs = m_realMs + SecondsToMs(yielded.seconds());
                return;
            case Yield::Kind::EndOfFrame:
                entry.wait = Entry::Wait::EndOfFrame;
                // A yield made during the end-of-frame phase of frame 7 stores 8, so it waits for
                // the next frame's phase; one made earlier in frame 7 stores 7 and resumes in that
                // same frame.
                entry.endOfFrame = m_inEndOfFrame ? m_frame + 1 : m_frame;
                return;
            case Yield::Kind::Operation:
                entry.wait = Entry::Wait::Operation;
                entry.operation = yielded.operation();
                return;
            case Yield::Kind::Nested:
            {
                std::shared_ptr<IRoutine> nested = yielded.routine();
                entry.stack.push_back(std::move(nested));
                continue;
            }
        }
    }
    // Reached only when the entry is dead. If a step stopped its own routine, Kill could only mark
    // it then; this second call, with running cleared, releases the remaining stack.
    Kill(entry);
}

void RoutineScheduler::Kill(Entry& entry)
{
    entry.dead = true;
    if (entry.running)
    {
        return; // its frames go once its step returns
    }
    for (auto& routine : entry.stack)
    {
        m_graveyard.push_back(std::move(routine));
    }
    entry.stack.clear();
    entry.operation.reset();
}

void RoutineScheduler::Collect()
{
    // A nested call can simply return: the outer loop checks m_graveyard again after each
    // destruction and picks up what was added.
    if (m_stepDepth != 0 || m_collecting)
    {
        return;
    }
    m_collecting = true;
    // Destroying a frame may stop more routines, which land here again.
    while (!m_graveyard.empty())
    {
        // Taken out of the vector first, because the destructor may push to m_graveyard and
        // reallocate it.
        std::shared_ptr<IRoutine> routine = std::move(m_graveyard.back());
        m_graveyard.pop_back();
        routine.reset();
    }
    // Start and the phases hold entries by reference or index while m_passDepth is above zero, so
    // nothing may be erased until then.
    if (m_passDepth == 0)
    {
        std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
    }
    m_collecting = false;
}

void RoutineScheduler::Stop(Coroutine handle)
{
    // Kill only moves frames to m_graveyard, so no routine destructor can change m_entries during
    // this loop; Collect follows after it.
    for (auto& entry : m_entries)
    {
        if (entry->id == handle.Id() && !entry->dead)
        {
            Kill(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::Stop(ObjectId owner, Coroutine handle)
{
    for (auto& entry : m_entries)
    {
        if (entry->id == handle.Id() && entry->owner == owner && !entry->dead)
        {
            Kill(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::Stop(ObjectId owner, std::string_view name)
{
    for (auto& entry : m_entries)
    {
        // Unnamed routines are passed over, so an empty name stops nothing.
        if (!entry->dead && entry->owner == owner && !entry->name.empty() && entry->name == name)
        {
            Kill(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    for (auto& entry : m_entries)
    {
        if (!entry->dead && entry->owner == owner)
        {
            Kill(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::StopEverything()
{
    for (auto& entry : m_entries)
    {
        if (!entry->dead)
        {
            Kill(*entry);
        }
    }
    Collect();
}

void RoutineScheduler::BeginFrame(std::uint64_t frame, std::uint64_t gameTimeMs)
{
    BeginFrame(frame, gameTimeMs, gameTimeMs);
}

void RoutineScheduler::BeginFrame(std::uint64_t frame, std::uint64_t gameTimeMs, std::uint64_t realtimeMs)
{
    m_frame = frame;
    m_nowMs = gameTimeMs;
    m_realMs = realtimeMs;
}

void RoutineScheduler::RunRoutinePhase()
{
    ENGINE_ASSERT_MAIN_THREAD();
    ++m_passDepth;
    // Fixed before the loop: routines started by a step are appended beyond it and are not visited
    // in this pass.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& entry = *m_entries[i];
        if (entry.dead || entry.startFrame == m_frame)
        {
            continue;
        }
        bool ready = false;
        switch (entry.wait)
        {
            case Entry::Wait::NextFrame:
                ready = true;
                break;
            case Entry::Wait::Seconds:
                // A wait of 0.5 s yielded at 1000 ms ends at 1500; with frames at 1490 and 1510 it
                // resumes in the second.
                ready = m_nowMs >= entry.resumeAtMs;
                break;
            case Entry::Wait::RealSeconds:
                ready = m_realMs >= entry.resumeAtMs;
                break;
            case Entry::Wait::Operation:
                ready = entry.operation == nullptr || entry.operation->isDone();
                break;
            case Entry::Wait::EndOfFrame:
                break;
        }
        if (ready)
        {
            Advance(entry);
        }
    }
    --m_passDepth;
    Collect();
}

void RoutineScheduler::RunEndOfFramePhase()
{
    ENGINE_ASSERT_MAIN_THREAD();
    ++m_passDepth;
    m_inEndOfFrame = true;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& entry = *m_entries[i];
        // The start frame is not checked here, so a routine whose first step yielded an
        // end-of-frame wait can resume in the frame it was started in.
        if (!entry.dead && entry.wait == Entry::Wait::EndOfFrame && entry.endOfFrame <= m_frame)
        {
            Advance(entry);
        }
    }
    m_inEndOfFrame = false;
    --m_passDepth;
    Collect();
}

bool RoutineScheduler::IsRunning(Coroutine handle) const
{
    // Dead entries may linger until Collect erases them, so finding the id is not enough.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const std::unique_ptr<Entry>& e) { return e->id == handle.Id() && !e->dead; });
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

} // namespace engine
