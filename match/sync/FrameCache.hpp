#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "match/sync/FrameBuffer.hpp"

namespace client
{

// The FIFO of frames ready to run: a ring of owned frames that starts with room for 64 and doubles when full,
// so a steady stream reuses its slots and allocates nothing. Main thread.
class FrameCache
{
public:
    static constexpr std::size_t InitialCapacity = 64;

    FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    std::int32_t Count() const { return static_cast<std::int32_t>(m_count); }
    std::size_t Capacity() const { return m_ring.size(); }
    void Enqueue(PoolPtr<FrameBuffer> frame);
    // The oldest frame, taken out; null when empty.
    PoolPtr<FrameBuffer> Dequeue();
    // The frame at position i from the oldest (0 <= i < Count).
    const FrameBuffer& At(std::size_t i) const { return *m_ring[(m_head + i) & (m_ring.size() - 1)]; }
    // Gives every frame back to its pool.
    void Clear();

private:
    std::vector<PoolPtr<FrameBuffer>> m_ring; // a power of two
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

} // namespace client
