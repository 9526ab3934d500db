/*
 * Keeps frame pointers in a slot array and finds them through a hash index of id and slot pairs.
 * Add fills a slot and then links it with Insert; FetchFrame goes the other way, unlinking with
 * Erase before it empties the slot and lists it as free. A slot is thus either named by one bucket
 * or on the free list. Slots fill at most half of the buckets, which is what lets the probing
 * loops end.
 */
#include "match/sync/FrameBufferTank.hpp"

#include <algorithm>
#include <bit>

namespace client
{

FrameBufferTank::FrameBufferTank(std::int32_t capacity)
{
    const auto slots = static_cast<std::size_t>(capacity > 0 ? capacity : 0);
    m_slots.reserve(slots);
    m_freeSlots.reserve(slots);
    // Capacity 32 gives 64 buckets; 0 or a negative capacity still gives 16, so the mask in Home
    // is valid from the start.
    m_index.resize(std::bit_ceil(std::max<std::size_t>(2 * slots, 16)));
}

FrameBufferTank::~FrameBufferTank()
{
    Clear();
}

std::size_t FrameBufferTank::Home(std::int32_t frameid) const
{
    // Fibonacci hashing: consecutive ids spread over the index.
    const std::uint32_t hash = static_cast<std::uint32_t>(frameid) * 0x9E3779B1u;
    // The mask equals a modulo only because the size is a power of two. The multiplier is odd, so
    // 16 consecutive ids land in 16 different buckets of a 16-bucket index.
    return static_cast<std::size_t>(hash) & (m_index.size() - 1);
}

std::size_t FrameBufferTank::Find(std::int32_t frameid) const
{
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t at = Home(frameid);; at = (at + 1) & mask)
    {
        const Bucket& bucket = m_index[at];
        if (bucket.slot < 0)
        {
            return m_index.size();
        }
        if (bucket.frameid == frameid)
        {
            return at;
        }
    }
}

void FrameBufferTank::Insert(std::int32_t frameid, std::int32_t slot)
{
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = Home(frameid);
    while (m_index[at].slot >= 0)
    {
        at = (at + 1) & mask;
    }
    m_index[at] = Bucket{frameid, slot};
}

void FrameBufferTank::Erase(std::size_t bucket)
{
    // Backward shift: every later entry of the run whose home is not between the hole and itself moves into
    // the hole, so lookups never meet a gap before their entry and equal ids keep their order.
    const std::size_t mask = m_index.size() - 1;
    std::size_t hole = bucket;
    for (std::size_t at = (hole + 1) & mask; m_index[at].slot >= 0; at = (at + 1) & mask)
    {
        const std::size_t home = Home(m_index[at].frameid);
        // The second form handles a run that wraps past the end. With 16 buckets, hole 14 and at
        // 1, an entry with home 15 stays, while one with home 14 moves into the hole.
        const bool homeInGap = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (!homeInGap)
        {
            m_index[hole] = m_index[at];
            hole = at;
        }
    }
    m_index[hole] = Bucket{};
}

void FrameBufferTank::GrowIndex()
{
    std::vector<Bucket> old(m_index.size() * 2);
    old.swap(m_index);
    for (const Bucket& bucket : old)
    {
        if (bucket.slot >= 0)
        {
            Insert(bucket.frameid, bucket.slot);
        }
    }
}

bool FrameBufferTank::Exists(std::int32_t frameid) const
{
    return Find(frameid) != m_index.size();
}

bool FrameBufferTank::Add(FrameBuffer* frame)
{
    if (frame == nullptr)
    {
        return true;
    }
    ++validCount;
    std::int32_t slot = 0;
    if (!m_freeSlots.empty())
    {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[static_cast<std::size_t>(slot)] = frame;
    }
    else
    {
        slot = static_cast<std::int32_t>(m_slots.size());
        m_slots.push_back(frame);
        // Only a new slot can raise the load, so reuse skips this check. The 33rd slot on 64
        // buckets (66 > 64) doubles the index before the new entry is linked.
        if (2 * m_slots.size() > m_index.size())
        {
            GrowIndex();
        }
    }
    Insert(frame->FrameID, slot);
    return true;
}

FrameBuffer* FrameBufferTank::FetchFrame(std::int32_t frameid)
{
    const std::size_t bucket = Find(frameid);
    if (bucket == m_index.size())
    {
        return nullptr;
    }
    const std::int32_t slot = m_index[bucket].slot;
    // The slot number has to be read before this, since Erase overwrites the bucket.
    Erase(bucket);
    FrameBuffer*& held = m_slots[static_cast<std::size_t>(slot)];
    FrameBuffer* frame = held;
    held = nullptr;
    m_freeSlots.push_back(slot);
    --validCount;
    return frame;
}

void FrameBufferTank::Clear()
{
    for (FrameBuffer* frame : m_slots)
    {
        if (frame != nullptr)
        {
            frame->Release();
        }
    }
    m_slots.clear();
    m_freeSlots.clear();
    std::fill(m_index.begin(), m_index.end(), Bucket{});
    validCount = 0;
}

} // namespace client
