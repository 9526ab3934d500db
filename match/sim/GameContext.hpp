#pragma once

#include <cstdint>
#include <memory>

#include "kit/ecs/Context.hpp"
#include "kit/ecs/Entity.hpp"
#include "kit/ecs/Systems.hpp"
#include "kit/math/DRandom.hpp"
#include "match/flow/MatchRecords.hpp"
#include "match/sim/FrameComponent.hpp"
#include "match/sim/MatchComponent.hpp"
#include "match/sim/MatchEnvironment.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "match/sim/SimDistance.hpp"

namespace client
{

class FoodSystem;

// The root of one match's deterministic simulation: the seeded generator, the singleton entity with the frame
// and match components, one entity per snake, and the simulation systems in their execution order
// (GameMessageSystem, MatchSystem, CombatSystem, PlayerSystem, FoodSystem). Every client builds it from the same
// parameters and environment (only `self` differs) and executes the same frames, and so computes the same
// match. Main thread only.
class GameContext final : public kest::tessel::ecs::Context
{
public:
    GameContext();
    ~GameContext() override;

    // A context for the parameters, or null when the match cannot start: a player whose Idx is not its position
    // in the list, or content counts that do not allow the match (one error line names the folder). Sets
    // `Context` of every PlayerData of parameters.players.
    static std::unique_ptr<GameContext> CreateContext(InitGameParameters& parameters,
                                                      const MatchEnvironment& environment = {});

    // The snake with that player index, or null.
    PlayerComponent* GetPlayer(std::int32_t id) const;
    // The snakes whose Dead flag is false.
    std::int32_t GetLivePlayer() const;
    // Runs every system's shutdown step with this context (once; the destructor does it when nobody did).
    void Dispose() override;

    std::int32_t Self = 0;
    // The logic frame being executed; the game loop adds 1 before each frame's systems run.
    std::int32_t FrameId = 0;
    std::int64_t LeaderTeamId = 0;
    // The engine time of the last executed frame, as the bits of the engine's number; the simulation never
    // reads it.
    std::uint32_t FrameTime = 0;
    FrameComponent* Fc = nullptr;
    kest::tessel::DRandom Random;
    kest::tessel::ecs::IEntity* Singleton = nullptr;
    MatchComponent* Match = nullptr;
    // The local player's last sampled direction id; written by the input path, never read here.
    std::int8_t MoveDir = 0;
    kest::tessel::ecs::Systems Systems;

    const MatchEnvironment& Environment() const { return m_environment; }
    // The seams, guarded: a throwing call is logged and passed over.
    IMatchPresentation& Presentation() { return *m_presentation; }
    IMatchEvents& Events() { return *m_events; }
    bool IsChasing() const;
    const MatchContent& Content() const { return m_environment.Content; }
    FoodSystem& Foods() const { return *m_foodSystem; }

    // A position drawn from the match's generator: x = Range(min, max) first, then y, z = 0.
    kest::tessel::DVector3 RandomPosition(std::int32_t min, std::int32_t max);

    // Distance(a, b) < range, as the kit decides it (SimDistance).
    template <std::uint32_t RangeBits>
    bool Within(const kest::tessel::DVector3& a, const kest::tessel::DVector3& b) const
    {
        return SimDistance::Within<RangeBits>(a, b, m_environment.LiteralDistances);
    }

private:
    MatchEnvironment m_environment;
    std::unique_ptr<IMatchPresentation> m_presentation;
    std::unique_ptr<IMatchEvents> m_events;
    std::shared_ptr<FoodSystem> m_foodSystem;
    bool m_disposed = false;
};

} // namespace client
