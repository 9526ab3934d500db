/*
 * Keeps one set of counters per pooled type for the whole process and prints them as a leak
 * report. A pool fetches its type's counters when it is built and adds to them as items are made;
 * reuse and recycle counts sit in the threads' shares until a thread ends, so totals combine both
 * sources. The report holds the map's lock while it takes those of the profiles and pools it
 * reads.
 */
#include "framework/pools/SafeObjectPoolProfile.hpp"

#include <fstream>
#include <unordered_map>

#include "framework/pools/SafeObjectPool.hpp"
#include "platform/engine/StackTrace.hpp"

namespace client
{
namespace
{
struct ProfileEntry
{
    std::string fullName;
    // Held by pointer because pools keep a reference to the profile, which must survive the vector
    // growing.
    std::unique_ptr<TypeProfile> profile;
};

struct ProfileMap
{
    std::mutex _profileByTypeGuard;
    std::unordered_map<std::type_index, std::size_t> index;
    std::vector<ProfileEntry> _profileByType; // in the order the types were first seen
};

ProfileMap& Profiles()
{
    static ProfileMap* const profiles = new ProfileMap(); // never destroyed: pools outlive everything
    return *profiles;
}
} // namespace

TypeProfile::Counts TypeProfile::Totals() const
{
    Counts counts{NewTimes.load(), ReuseTime.load(), RecycleTimes.load()};
    // Read after the profile's own counters: a thread leaving in between has its counts missing
    // from this result, where the other order could count them twice.
    if (const SafeObjectPoolBase* pool = Pool.load())
    {
        const SafeObjectPoolBase::PendingCounts pending = pool->Pending();
        counts.reuse += pending.reused;
        counts.recycle += pending.recycled;
    }
    return counts;
}

std::int32_t TypeProfile::Diff() const
{
    const Counts counts = Totals();
    // With 3 made, 5 reused and 7 recycled, 3 + 5 - 7 = 1 item is still out.
    return counts.made + counts.reuse - counts.recycle;
}

std::string TypeProfile::StackInfoWhenNew() const
{
    std::lock_guard lock(m_stackGuard);
    return m_stackInfoWhenNew;
}

void TypeProfile::WriteNewStack()
{
    std::lock_guard lock(m_stackGuard);
    WriteNewStackLocked(NewTimes.load());
}

void TypeProfile::RecordNew()
{
    std::lock_guard lock(m_stackGuard);
    WriteNewStackLocked(NewTimes.load());
    // Raised under the same lock, so two threads making items at once never log the same number.
    NewTimes.fetch_add(1);
}

void TypeProfile::WriteNewStackLocked(std::int32_t newTimes)
{
    // newTimes is the count before this item: items 1 to 100 are logged as 0 to 99, the 101st adds
    // the closing line, later ones add nothing.
    if (newTimes < LogLimit)
    {
        m_stackInfoWhenNew += " Alloc (" + std::to_string(newTimes) + "):\n";
        // Leave out the capture itself and the two profile frames above it.
        m_stackInfoWhenNew += engine::StackTrace::Capture(3).ToString();
        m_stackInfoWhenNew += "\n\n";
    }
    else if (newTimes == LogLimit)
    {
        m_stackInfoWhenNew += "Alloc too many....\n";
    }
}

std::string TypeProfile::ToString() const
{
    const Counts counts = Totals();
    return std::to_string(counts.made) + "(New) + " + std::to_string(counts.reuse) +
           "(Reuse) = " + std::to_string(counts.recycle) + "(Recycle)";
}

TypeProfile& SafeObjectPoolProfile::GetProfile(std::type_index type, std::string_view fullName)
{
    ProfileMap& map = Profiles();
    std::lock_guard lock(map._profileByTypeGuard);
    auto found = map.index.find(type);
    if (found != map.index.end())
    {
        return *map._profileByType[found->second].profile;
    }
    map.index.emplace(type, map._profileByType.size());
    map._profileByType.push_back(ProfileEntry{std::string(fullName), std::make_unique<TypeProfile>()});
    return *map._profileByType.back().profile;
}

std::string SafeObjectPoolProfile::Status()
{
    ProfileMap& map = Profiles();
    std::lock_guard lock(map._profileByTypeGuard);
    std::string text = "===========SafeObjectPoolProfile===========\n";
    bool anyLeak = false;
    for (const ProfileEntry& entry : map._profileByType)
    {
        const SafeObjectPoolBase* pool = entry.profile->Pool.load();
        text += entry.fullName + " " + entry.profile->ToString() +
                " Count: " + std::to_string(pool != nullptr ? pool->Count() : 0) + "\n";
        anyLeak = anyLeak || entry.profile->Diff() != 0;
    }
    if (anyLeak)
    {
        text += "\nLeakStack:\n";
        for (const ProfileEntry& entry : map._profileByType)
        {
            // Read afresh, so in a running process the list can differ from what set anyLeak, or
            // even be empty.
            const std::int32_t diff = entry.profile->Diff();
            if (diff == 0)
            {
                continue;
            }
            text += "[OBJECT LEAK] " + entry.fullName + " " + entry.profile->ToString() +
                    "    Diff: " + std::to_string(diff) + "\n";
            text += entry.profile->StackInfoWhenNew() + "\n";
            text += "\n";
        }
    }
    return text;
}

bool SafeObjectPoolProfile::SaveStatusToDisk()
{
    const std::string status = Status();
    std::ofstream file("SafeObjectPoolProfile.txt", std::ios::binary | std::ios::trunc);
    // If the file did not open, the write does nothing and the stream stays failed, giving false.
    file.write(status.data(), static_cast<std::streamsize>(status.size()));
    return static_cast<bool>(file);
}

} // namespace client
