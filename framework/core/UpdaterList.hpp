#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace mox::core
{

// An ordered list of objects that take part in a per-frame, per-step or after-frame call: the world's three system
// lists and the internal update systems. The list does not own its objects; an object leaves it before it goes away.
//
// A walk (CallEach) calls the objects that were listed when it started, in list order, each once. An object
// removed during the walk is not called if its turn has not come, and no other object is skipped or repeated: its
// slot is left empty until the outermost walk ends. An object added during the walk joins the list when the walk
// ends and is called from the next walk on. Nothing is allocated by a walk.
template <class Updater>
class UpdaterList
{
public:
    // Appends an object; null is ignored.
    void Add(Updater* updater) { Insert(Count(), updater); }

    // Inserts an object at a position among the listed ones (a position past the end appends); null is ignored.
    void Insert(std::size_t at, Updater* updater)
    {
        if (updater == nullptr)
        {
            return;
        }
        if (m_walking > 0)
        {
            // Reserved now, so that ending the walk cannot fail for want of memory.
            m_pending.push_back({at, updater});
            m_items.reserve(m_items.size() + m_pending.size());
            return;
        }
        Place(at, updater);
    }

    // Removes the first occurrence; false when the object is not listed.
    bool Remove(Updater* updater)
    {
        if (updater == nullptr)
        {
            return false;
        }
        const auto it = std::find(m_items.begin(), m_items.end(), updater);
        if (it != m_items.end())
        {
            if (m_walking > 0)
            {
                *it = nullptr;
                ++m_holes;
            }
            else
            {
                m_items.erase(it);
            }
            return true;
        }
        const auto pending =
            std::find_if(m_pending.begin(), m_pending.end(), [updater](const Pending& p) { return p.item == updater; });
        if (pending != m_pending.end())
        {
            m_pending.erase(pending);
            return true;
        }
        return false;
    }

    // Removes every object (those of a walk in progress are not called any more).
    void Clear()
    {
        m_pending.clear();
        if (m_walking > 0)
        {
            std::fill(m_items.begin(), m_items.end(), nullptr);
            m_holes = m_items.size();
            return;
        }
        m_items.clear();
    }

    // Number of listed objects, counting those that join when the current walk ends.
    std::size_t Count() const { return m_items.size() - m_holes + m_pending.size(); }

    // Calls call(object) for each object listed when the walk started (see the class comment). An exception from a
    // call ends the walk and goes on to the caller; the list is tidied all the same.
    template <class Call>
    void CallEach(Call&& call)
    {
        Walk walk(*this);
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (Updater* updater = m_items[i])
            {
                call(*updater);
            }
        }
    }

private:
    struct Pending
    {
        std::size_t at;
        Updater* item;
    };

    struct Walk
    {
        explicit Walk(UpdaterList& walked) : list(walked) { ++list.m_walking; }
        ~Walk()
        {
            if (--list.m_walking == 0)
            {
                list.EndWalk();
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        UpdaterList& list;
    };

    // Drops the emptied slots, then lets the objects added meanwhile join in the order they were added. No
    // allocation: Insert reserved the room.
    void EndWalk() noexcept
    {
        if (m_holes > 0)
        {
            m_holes = 0;
            m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
        }
        for (const Pending& p : m_pending)
        {
            Place(p.at, p.item);
        }
        m_pending.clear();
    }

    // Appends, then turns the object into its position. (Not vector::insert: once inlined, GCC 12 warns falsely
    // -Wstringop-overflow on the move of the tail.)
    void Place(std::size_t at, Updater* updater)
    {
        const std::size_t position = std::min(at, m_items.size());
        m_items.push_back(updater);
        std::rotate(m_items.begin() + static_cast<std::ptrdiff_t>(position), m_items.end() - 1, m_items.end());
    }

    std::vector<Updater*> m_items;
    std::vector<Pending> m_pending;
    int m_walking = 0;
    std::size_t m_holes = 0; // emptied slots, dropped when the outermost walk ends
};

} // namespace mox::core
