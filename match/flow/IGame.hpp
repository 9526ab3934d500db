#pragma once

#include <cstdint>
#include <string_view>

#include "match/flow/MatchRecords.hpp"

namespace client
{

class GameContext;
class GameMessage;

// What drives a match game: frames from the frame manager, the game's own clock without frames, or nothing.
enum class GameStatus : std::int32_t
{
    Frame = 0,
    Local = 1,
    Pause = 2,
    Replay = 3,
    Break = 4,
};

// "Frame", "Local", "Pause", "Replay", "Break"; the number for any other value.
std::string_view GameStatusName(GameStatus status);

// One running match, driven by the match manager's engine callbacks. Operations in the design's order.
class IGame
{
public:
    virtual ~IGame() = default;

    virtual bool LogicMode() const = 0;
    virtual void LogicMode(bool value) = 0;
    virtual bool ChasingFrameMode() const = 0;
    virtual void ChasingFrameMode(bool value) = 0;
    virtual bool Initialize(InitGameParameters& initParameters) = 0;
    virtual void Shutdown() = 0;
    // Per rendered frame, with the engine's frame delta in seconds.
    virtual void Update(float deltaTime) = 0;
    // After every rendered frame, with the engine's frame delta in seconds.
    virtual void LateUpdate(float deltaTime) = 0;
    // Queues a game message on the context's queue; takes it over.
    virtual void SendMessage(GameMessage* message) = 0;
    virtual void OnDrawGizmos() = 0;
    // Per engine fixed step, with the step's length in seconds.
    virtual void FixedUpdate(float elapse) = 0;
    virtual GameContext* Context() const = 0;
    virtual GameStatus Status() const = 0;
    virtual void Status(GameStatus value) = 0;
    virtual std::int32_t FPS() const = 0;
    virtual void SpawnGameResultMessage(std::int32_t type) = 0;
    virtual std::int64_t GameID() const = 0;
    virtual void GameID(std::int64_t value) = 0;
};

} // namespace client
