#pragma once

#include <cstdint>
#include <vector>

#include "match/sync/FrameBuffer.hpp"

namespace client
{

// The unordered store where frames wait for their turn. It owns the frames it holds: Clear and the destructor
// give them back to their pool.
class FrameBufferTank
{
public:
    explicit FrameBufferTank(std::int32_t capacity = 32);
    FrameBufferTank(const FrameBufferTank&) = delete;
    FrameBufferTank& operator=(const FrameBufferTank&) = delete;
    ~FrameBufferTank();

    std::int32_t Count() const { return validCount; }
    bool Exists(std::int32_t frameid) const;
    // Into the first empty slot, else a new one; no check for duplicates (callers use Exists). Always true.
    bool Add(FrameBuffer* frame);
    // The frame with that id, taken out of its slot; null when none holds it.
    FrameBuffer* FetchFrame(std::int32_t frameid);
    // Releases every frame held and drops the slots.
    void Clear();

private:
    std::vector<FrameBuffer*> m_slots;
    std::int32_t validCount = 0;
};

} // namespace client
