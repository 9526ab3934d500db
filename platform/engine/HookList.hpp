#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Exception.hpp"

namespace engine
{

// An ordered list of callbacks run together, added and removed by token. Every call is caught: an exception
// writes one error line (engine::LogCurrentException) and the next callback still runs.
//
// Changes made while the list runs are safe: a callback added during a run first runs in the next run, one
// removed during a run (itself included) is not called again, and the storage is tidied once the outermost run
// ends. A run that changes nothing allocates nothing. Not thread-safe: one thread owns a list.
template <class... Args>
class CallbackList
{
public:
    using Hook = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Appends a callback; returns its token (never 0). An empty function is refused with token 0.
    Token Add(Hook hook)
    {
        if (!hook)
        {
            return 0;
        }
        const Token token = m_nextToken++;
        Entry entry{token, std::move(hook), true};
        (m_depth > 0 ? m_added : m_entries).push_back(std::move(entry));
        return token;
    }

    // Removes the callback of this token; false when there is none.
    bool Remove(Token token)
    {
        if (token == 0)
        {
            return false;
        }
        for (Entry& entry : m_entries)
        {
            if (entry.token == token && entry.alive)
            {
                entry.alive = false;
                m_hasDead = true;
                if (m_depth == 0)
                {
                    Tidy();
                }
                return true;
            }
        }
        // Callbacks added during the current run are not being walked yet, so they can go at once.
        const auto added =
            std::find_if(m_added.begin(), m_added.end(), [token](const Entry& entry) { return entry.token == token; });
        if (added != m_added.end())
        {
            m_added.erase(added);
            return true;
        }
        return false;
    }

    void Clear()
    {
        for (Entry& entry : m_entries)
        {
            entry.alive = false;
        }
        m_hasDead = !m_entries.empty();
        m_added.clear();
        if (m_depth == 0)
        {
            Tidy();
        }
    }

    // Calls every callback in the order they were added.
    void Invoke(Args... args)
    {
        ++m_depth;
        // Bounded by the size at the start: callbacks added meanwhile wait in m_added, so the vector never moves
        // under a running callback.
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!m_entries[i].alive)
            {
                continue;
            }
            try
            {
                m_entries[i].hook(args...);
            }
            catch (...)
            {
                LogCurrentException();
            }
        }
        --m_depth;
        if (m_depth == 0)
        {
            Tidy();
        }
    }

    // Callbacks that will run in the next run.
    std::size_t Size() const
    {
        std::size_t alive = m_added.size();
        for (const Entry& entry : m_entries)
        {
            alive += entry.alive ? 1U : 0U;
        }
        return alive;
    }
    bool Empty() const { return Size() == 0; }

private:
    struct Entry
    {
        Token token = 0;
        Hook hook;
        bool alive = true;
    };

    void Tidy()
    {
        if (m_hasDead)
        {
            std::erase_if(m_entries, [](const Entry& entry) { return !entry.alive; });
            m_hasDead = false;
        }
        if (!m_added.empty())
        {
            for (Entry& entry : m_added)
            {
                m_entries.push_back(std::move(entry));
            }
            m_added.clear();
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added; // added while running
    Token m_nextToken = 1;
    int m_depth = 0;
    bool m_hasDead = false;
};

// The frame driver's phase and focus hooks: callbacks without arguments.
using HookList = CallbackList<>;

} // namespace engine
