#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "match/sim/GameMessage.hpp"

namespace client
{

// The game messages of one logic frame: what was queued during the previous frame sits in the frame slots
// while the systems run, and goes back to its pools in the clean-up pass. The queue owns every message it
// holds, pending or in a slot; its end gives them all back.
class GameMessageQueue
{
public:
    static constexpr std::int32_t Capacity = 128;

    GameMessageQueue();
    ~GameMessageQueue();
    GameMessageQueue(const GameMessageQueue&) = delete;
    GameMessageQueue& operator=(const GameMessageQueue&) = delete;

    // Queues for the next frame; takes the message over.
    void AddMessage(GameMessage* message);
    // Moves the pending messages into the frame slots in the order they were queued. When they do not all fit,
    // the first ones move until the slots are full, the rest stay pending for the next frame, and the error line
    // "GameMessageQueue: list is overflow." is written once.
    void ProcessPendingMessages();
    // Gives the frame's messages back and empties the slots.
    void Cleanup();

    // Slot i of the frame, 0 <= i < Length().
    GameMessage* operator[](std::int32_t i) const { return messages[static_cast<std::size_t>(i)]; }
    std::int32_t Length() const { return count; }
    // What waits for the next frame, in queue order.
    const std::vector<GameMessage*>& Pending() const { return pendingMessages; }

private:
    std::array<GameMessage*, Capacity> messages{};
    std::int32_t count = 0;
    std::vector<GameMessage*> pendingMessages;
};

} // namespace client
