/*
 * Holds messages from the moment they are queued until they return to their pools. AddMessage
 * appends to a pending list without a size limit, ProcessPendingMessages moves the front of that
 * list behind the filled slots, and Cleanup releases the slots.
 */
#include "match/sim/GameMessageQueue.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"

namespace client
{

GameMessageQueue::GameMessageQueue()
{
    pendingMessages.reserve(32);
}

GameMessageQueue::~GameMessageQueue()
{
    Cleanup();
    // Cleanup covers the slots alone, so messages still waiting for a frame are released here.
    for (GameMessage* message : pendingMessages)
    {
        message->Release();
    }
}

void GameMessageQueue::AddMessage(GameMessage* message)
{
    if (message != nullptr)
    {
        pendingMessages.push_back(message);
    }
}

void GameMessageQueue::ProcessPendingMessages()
{
    const std::size_t room = static_cast<std::size_t>(Capacity - count);
    std::size_t moved = pendingMessages.size();
    if (moved > room)
    {
        engine::Log::Error("GameMessageQueue: list is overflow.");
        moved = room;
    }
    // Copying starts at count, so filled slots are kept: with 120 filled and 10 pending, 8 move
    // and 2 wait.
    std::copy_n(pendingMessages.begin(), moved, messages.begin() + count);
    count += static_cast<std::int32_t>(moved);
    pendingMessages.erase(pendingMessages.begin(), pendingMessages.begin() + static_cast<std::ptrdiff_t>(moved));
}

void GameMessageQueue::Cleanup()
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        GameMessage*& slot = messages[static_cast<std::size_t>(i)];
        if (slot != nullptr)
        {
            slot->Release();
            slot = nullptr;
        }
    }
    count = 0;
}

} // namespace client
