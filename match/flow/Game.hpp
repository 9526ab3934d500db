#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ecs/ISystem.hpp"
#include "match/flow/IGame.hpp"
#include "match/sim/GameContext.hpp"

namespace client
{

// The base of the match games: status, logic mode (the view systems switched off), chasing-frame mode, one
// logic frame, and the game messages it queues. Main thread only.
class Game : public IGame
{
public:
    Game() = default;
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool LogicMode() const override { return mLogicMode; }
    // Unchanged: nothing. Otherwise each view system's own type is switched (enabled = not logic mode); leaving
    // logic mode queues one RedrawMessage {ballVisible, replayAudio}.
    void LogicMode(bool value) override;
    bool ChasingFrameMode() const override { return bChasingFrame; }
    void ChasingFrameMode(bool value) override { bChasingFrame = value; }
    // GameID = gameId; true.
    bool Initialize(InitGameParameters& initParameters) override;
    void Shutdown() override {}
    // The systems' after-frame pass, unless paused.
    void LateUpdate(float deltaTime) override;
    void SendMessage(GameMessage* message) override;
    void OnDrawGizmos() override {}
    void FixedUpdate(float elapse) override { static_cast<void>(elapse); }
    GameContext* Context() const override { return MContext.get(); }
    GameStatus Status() const override { return mStatus; }
    // A new status is announced to OnGameStatusChanged first; every write logs "game****" + the name.
    void Status(GameStatus value) override;
    std::int32_t FPS() const override { return 0; }
    // Logs "SpawnGameRewardMessage" (type non-zero) or "SpawnGameResultMessage" and queues a GameResultMessage
    // of type Reward or Result.
    void SpawnGameResultMessage(std::int32_t type) override;
    std::int64_t GameID() const override { return m_gameId; }
    void GameID(std::int64_t value) override { m_gameId = value; }

    virtual std::int32_t RTT() const { return 0; }
    // One logic frame: FrameId + 1, FrameTime, the systems' fixed pass, then their clean-up pass.
    void UpdateFixed();
    // A context exists and its match is still in its first state.
    bool IsGameReady() const;

    // The systems switched off in logic mode.
    std::vector<std::shared_ptr<kest::tessel::ecs::ISystem>> VisualSystems;

protected:
    virtual void OnGameStatusChanged(GameStatus newStatus) { static_cast<void>(newStatus); }
    virtual void ShowVisualSys() {}
    virtual void HideVisualSys() {}

    bool bChasingFrame = false;
    bool mLogicMode = false;
    std::unique_ptr<GameContext> MContext;
    GameStatus mStatus = GameStatus::Frame;

private:
    std::int64_t m_gameId = 0;
};

} // namespace client
