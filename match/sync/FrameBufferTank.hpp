#pragma once

#include <cstdint>
#include <vector>

#include "match/sync/FrameBuffer.hpp"

namespace client
{

// The unordered store where frames wait for their turn. It owns the frames it holds: Clear and the destructor
// give them back to their pool. An index from frame id to slot makes Exists and FetchFrame constant time; the
// slots, the free-slot list and the index grow only past their largest size so far, so a steady stream of
// frames allocates nothing.
class FrameBufferTank
{
public:
    explicit FrameBufferTank(std::int32_t capacity = 32);
    FrameBufferTank(const FrameBufferTank&) = delete;
    FrameBufferTank& operator=(const FrameBufferTank&) = delete;
    ~FrameBufferTank();

    std::int32_t Count() const { return validCount; }
    bool Exists(std::int32_t frameid) const;
    // Into an emptied slot, else a new one; no check for duplicates (callers use Exists; of two frames with one
    // id the first added is fetched first); null changes nothing. Always true.
    bool Add(FrameBuffer* frame);
    // The frame with that id, taken out of its slot; null when none holds it.
    FrameBuffer* FetchFrame(std::int32_t frameid);
    // Releases every frame held and drops the slots.
    void Clear();

private:
    // One bucket of the open-addressing index (linear probing, no tombstones: removal shifts the run back).
    struct Bucket
    {
        std::int32_t frameid = 0;
        std::int32_t slot = -1; // -1: empty
    };

    std::size_t Home(std::int32_t frameid) const;
    // The bucket holding frameid (the first added of equal ids), or the index size when none does.
    std::size_t Find(std::int32_t frameid) const;
    void Insert(std::int32_t frameid, std::int32_t slot);
    void Erase(std::size_t bucket);
    void GrowIndex();

    std::vector<FrameBuffer*> m_slots;
    std::vector<std::int32_t> m_freeSlots;
    std::vector<Bucket> m_index; // a power of two, at least twice the number of slots
    std::int32_t validCount = 0;
};

} // namespace client
