#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/core/TypeName.hpp"

namespace client
{

class SafeObjectPoolBase;

// Counters of one pooled type: items made, reused and given back, and where the first ones were made.
class TypeProfile
{
public:
    static constexpr std::int32_t LogLimit = 100;

    // What the pool's threads counted and added here; Diff and ToString also count what they have not added yet.
    std::atomic<std::int32_t> NewTimes{0};
    std::atomic<std::int32_t> ReuseTime{0};
    std::atomic<std::int32_t> RecycleTimes{0};
    // The pool the type belongs to; set when the pool is made.
    std::atomic<SafeObjectPoolBase*> Pool{nullptr};

    // Items out of their pool: NewTimes + ReuseTime - RecycleTimes.
    std::int32_t Diff() const;
    std::string StackInfoWhenNew() const;

    // Appends the caller's stack, while fewer than LogLimit items were made.
    void WriteNewStack();
    // A new item: its stack, then NewTimes + 1, as one step.
    void RecordNew();

    // "{0}(New) + {1}(Reuse) = {2}(Recycle)"
    std::string ToString() const;

private:
    struct Counts
    {
        std::int32_t made = 0;
        std::int32_t reuse = 0;
        std::int32_t recycle = 0;
    };
    Counts Totals() const;
    void WriteNewStackLocked(std::int32_t newTimes);

    mutable std::mutex m_stackGuard;
    std::string m_stackInfoWhenNew;
};

// Process-wide register of the safe pools' per-type counters, with a text report.
class SafeObjectPoolProfile
{
public:
    // The type's profile, made and registered on first request.
    static TypeProfile& GetProfile(std::type_index type, std::string_view fullName);

    template <mox::HasTypeName T>
    static TypeProfile& GetProfile()
    {
        return GetProfile(std::type_index(typeid(T)), mox::TypeName<T>::Full);
    }

    static std::string Status();
    // Writes Status() to "SafeObjectPoolProfile.txt" in the current directory; false when it cannot.
    static bool SaveStatusToDisk();
};

} // namespace client
