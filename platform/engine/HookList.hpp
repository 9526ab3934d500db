#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

// An ordered list of callbacks run together, added and removed by token. Every call is caught: an exception
// writes one error line (engine::LogCurrentException) and the next hook still runs.
//
// Changes made while the list runs are safe: a hook added during a run first runs in the next run, a hook
// removed during a run (itself included) is not called again, and the storage is tidied once the outermost run
// ends. A run that changes nothing allocates nothing. Not thread-safe: one thread owns a list.
class HookList
{
public:
    using Hook = std::function<void()>;
    using Token = std::uint64_t;

    // Appends a hook; returns its token (never 0). An empty function is refused with token 0.
    Token Add(Hook hook);
    // Removes the hook of this token; false when there is none.
    bool Remove(Token token);
    void Clear();

    // Calls every hook in the order they were added.
    void Invoke();

    // Hooks that will run in the next run.
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

private:
    struct Entry
    {
        Token token = 0;
        Hook hook;
        bool alive = true;
    };

    void Tidy();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added; // added while running
    Token m_nextToken = 1;
    int m_depth = 0;
    bool m_hasDead = false;
};

} // namespace engine
