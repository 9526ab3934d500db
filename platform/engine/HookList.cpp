/*
 * Runs an ordered list of callbacks that may add, remove or clear entries, or start a nested run,
 * while it is being walked. m_depth counts the runs in progress; above zero, removals only mark
 * entries dead and additions wait in m_added. Tidy merges both changes into m_entries once the
 * depth is back at zero.
 */
#include "platform/engine/HookList.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/Exception.hpp"

namespace engine
{

HookList::Token HookList::Add(Hook hook)
{
    if (!hook)
    {
        return 0;
    }
    const Token token = m_nextToken++;
    Entry entry{token, std::move(hook), true};
    if (m_depth > 0)
    {
        m_added.push_back(std::move(entry));
    }
    else
    {
        m_entries.push_back(std::move(entry));
    }
    return token;
}

bool HookList::Remove(Token token)
{
    if (token == 0)
    {
        return false;
    }
    for (Entry& entry : m_entries)
    {
        if (entry.token == token && entry.alive)
        {
            // Marked rather than erased: erasing during a run would shift the indexes Invoke walks
            // and could destroy the function being executed.
            entry.alive = false;
            m_hasDead = true;
            if (m_depth == 0)
            {
                Tidy();
            }
            return true;
        }
    }
    // Hooks added during the current run are not being walked yet, so they can go at once.
    const auto added =
        std::find_if(m_added.begin(), m_added.end(), [token](const Entry& entry) { return entry.token == token; });
    if (added != m_added.end())
    {
        m_added.erase(added);
        return true;
    }
    return false;
}

void HookList::Clear()
{
    for (Entry& entry : m_entries)
    {
        entry.alive = false;
    }
    m_hasDead = !m_entries.empty();
    // Waiting hooks are outside the walk, so they are dropped at once even during a run.
    m_added.clear();
    if (m_depth == 0)
    {
        Tidy();
    }
}

void HookList::Invoke()
{
    ++m_depth;
    // Bounded by the size at the start: hooks added meanwhile wait in m_added, so the vector never moves
    // under a running hook.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!m_entries[i].alive)
        {
            continue;
        }
        try
        {
            m_entries[i].hook();
        }
        catch (...)
        {
            // Swallowing the exception also lets the loop reach the decrement of m_depth;
            // otherwise later additions would stay in m_added.
            LogCurrentException();
        }
    }
    --m_depth;
    if (m_depth == 0)
    {
        Tidy();
    }
}

std::size_t HookList::Size() const
{
    std::size_t alive = m_added.size();
    for (const Entry& entry : m_entries)
    {
        alive += entry.alive ? 1U : 0U;
    }
    return alive;
}

void HookList::Tidy()
{
    if (m_hasDead)
    {
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !entry.alive; }),
            m_entries.end());
        m_hasDead = false;
    }
    // Appending after the dead are gone keeps the order of adding, since waiting hooks have newer
    // tokens than those in m_entries.
    if (!m_added.empty())
    {
        for (Entry& entry : m_added)
        {
            m_entries.push_back(std::move(entry));
        }
        m_added.clear();
    }
}

} // namespace engine
