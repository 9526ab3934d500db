#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mox::core
{

// The list behind the internal update systems: objects (not necessarily systems) that join a per-frame, per-step
// or after-frame call. The list does not own them; an object removes itself before it goes away.
template <class Updater>
class UpdaterList
{
public:
    void Add(Updater* updater) { m_updates.push_back(updater); }

    // Removes the first occurrence; nothing when absent.
    void Remove(Updater* updater)
    {
        const auto it = std::find(m_updates.begin(), m_updates.end(), updater);
        if (it != m_updates.end())
        {
            m_updates.erase(it);
        }
    }

    std::size_t Count() const { return m_updates.size(); }

protected:
    // Calls the objects that were listed when the call started, in list order; one added meanwhile is called from
    // the next call on, one removed meanwhile is not called.
    template <class Call>
    void CallEach(Call call)
    {
        const std::size_t count = m_updates.size();
        for (std::size_t i = 0; i < count && i < m_updates.size(); ++i)
        {
            call(*m_updates[i]);
        }
    }

    void Clear() { m_updates.clear(); }

private:
    std::vector<Updater*> m_updates;
};

} // namespace mox::core
