#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/ecs/Component.hpp"
#include "kit/math/DFloat.hpp"
#include "match/flow/MatchRecords.hpp"
#include "match/sim/MatchState.hpp"

namespace client
{

class GameContext;
class MatchComponent;
class PlayerComponent;
struct GhostFood;

// What the match does in one kind of state.
class MatchBehaviour
{
public:
    using Type = MatchBehaviourType;

    virtual ~MatchBehaviour() = default;
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFrameTick() {}

    MatchState* State() const;

    MatchComponent* Component = nullptr;
    GameContext* Context = nullptr;
};

// The countdown before play: 2, 1, 0 at frames 30, 60, 90; from frame 91 Playing is pending.
class MatchInit final : public MatchBehaviour
{
public:
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnFrameTick() override;

    std::int32_t countDown = 3;
};

// Play: the snakes are set moving, the clock runs down to MatchEnd.
class MatchPlaying final : public MatchBehaviour
{
public:
    void OnActivate() override;
    void OnDeactivate() override {}
    void OnFrameTick() override;
};

// Final: nothing leaves it.
class MatchEnd final : public MatchBehaviour
{
};

// No state of this type is ever made.
class MatchResult final : public MatchBehaviour
{
};

// The match-wide record on the context's singleton entity: the snakes by player index, the clock, the coins on
// the field and the chain of match states. Main thread only.
class MatchComponent final : public kest::tessel::ecs::Component
{
public:
    MatchComponent(std::int32_t seed, GameContext& context, const std::vector<PlayerData>& players, std::int32_t mapId,
                   std::int32_t foodTypeId);
    ~MatchComponent() override;
    MatchComponent(const MatchComponent&) = delete;
    MatchComponent& operator=(const MatchComponent&) = delete;

    void Initialize(GameContext& context, const std::vector<PlayerData>& players);
    void InitMatch();
    // Places every snake at a start position drawn from the match's generator.
    void RandomBotPlayerPosition();

    // The behaviour of the current state; null for a type without one.
    MatchBehaviour* Behaviour() const { return GetBehaviour(State->MatchBehaviourType); }
    MatchBehaviour* GetBehaviour(MatchBehaviourType type) const;
    // With a current state: the pending one is replaced (given back); without: the state becomes current.
    void SetNextState(MatchState* state);

    // A copy; and stored as a copy.
    std::vector<std::int32_t> Scores() const { return m_scores; }
    void Scores(const std::vector<std::int32_t>& scores) { m_scores = scores; }
    // Entry playerId becomes max(0, entry + score). Nothing calls it.
    void Score(std::int32_t playerId, std::int32_t score);
    // The coins lying on the field as ghost food.
    std::int32_t GetGhostFoodCoin() const;

    kest::tessel::DFloat RewardCount = kest::tessel::DFloat::zero;
    bool IsPvp = false;
    std::int64_t LeaderTeamId = 0;
    std::int32_t MatchRemainTime = 0;
    std::int32_t TotalScore = 0;
    // The food system's ghost food, set when it initialises.
    const std::vector<GhostFood>* GhostFoods = nullptr;
    MatchState* State = nullptr;
    std::vector<PlayerComponent*> Players;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;
    client::GameContext* GameContext = nullptr;

private:
    std::vector<std::int32_t> m_scores;
    MatchInit m_init;
    MatchPlaying m_playing;
    MatchEnd m_end;
    std::array<MatchBehaviour*, 3> Behaviours{};
};

} // namespace client
