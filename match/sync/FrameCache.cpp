/*
 * A ring buffer in which Enqueue writes at head plus count and Dequeue reads at head, both wrapped
 * by a mask that relies on the power-of-two size.
 */
#include "match/sync/FrameCache.hpp"

#include <utility>

namespace client
{

FrameCache::FrameCache() : m_ring(InitialCapacity) {}

void FrameCache::Enqueue(PoolPtr<FrameBuffer> frame)
{
    if (m_count == m_ring.size())
    {
        std::vector<PoolPtr<FrameBuffer>> grown(m_ring.size() * 2);
        for (std::size_t i = 0; i < m_count; ++i)
        {
            // Unwraps the ring, oldest first: with size 64 and head 60, old slot 60 becomes 0 and
            // old slot 0 becomes 4, which is why the head restarts at 0.
            grown[i] = std::move(m_ring[(m_head + i) & (m_ring.size() - 1)]);
        }
        m_ring.swap(grown);
        m_head = 0;
    }
    m_ring[(m_head + m_count) & (m_ring.size() - 1)] = std::move(frame);
    ++m_count;
}

PoolPtr<FrameBuffer> FrameCache::Dequeue()
{
    if (m_count == 0)
    {
        return nullptr;
    }
    PoolPtr<FrameBuffer> frame = std::move(m_ring[m_head]);
    m_head = (m_head + 1) & (m_ring.size() - 1);
    --m_count;
    return frame;
}

void FrameCache::Clear()
{
    for (; m_count > 0; --m_count)
    {
        m_ring[m_head].reset();
        m_head = (m_head + 1) & (m_ring.size() - 1);
    }
    m_head = 0;
}

} // namespace client
