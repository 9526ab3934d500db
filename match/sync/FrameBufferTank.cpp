#include "match/sync/FrameBufferTank.hpp"

namespace client
{

FrameBufferTank::FrameBufferTank(std::int32_t capacity)
{
    m_slots.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
}

FrameBufferTank::~FrameBufferTank()
{
    Clear();
}

bool FrameBufferTank::Exists(std::int32_t frameid) const
{
    for (const FrameBuffer* frame : m_slots)
    {
        if (frame != nullptr && frame->FrameID == frameid)
        {
            return true;
        }
    }
    return false;
}

bool FrameBufferTank::Add(FrameBuffer* frame)
{
    ++validCount;
    for (FrameBuffer*& slot : m_slots)
    {
        if (slot == nullptr)
        {
            slot = frame;
            return true;
        }
    }
    m_slots.push_back(frame);
    return true;
}

FrameBuffer* FrameBufferTank::FetchFrame(std::int32_t frameid)
{
    for (FrameBuffer*& slot : m_slots)
    {
        if (slot != nullptr && slot->FrameID == frameid)
        {
            FrameBuffer* frame = slot;
            slot = nullptr;
            --validCount;
            return frame;
        }
    }
    return nullptr;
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
    validCount = 0;
}

} // namespace client
