#pragma once

#include <cstdint>
#include <vector>

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"
#include "kit/math/DVector3.hpp"

namespace client
{

class GameContext;
class PlayerComponent;

// Fourth system of every frame, while the match plays: inputs become directions and buttons, bots choose
// targets, states switch, every live snake moves, and heads that touch another snake's body or leave the field
// die.
class PlayerSystem final : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override;

    void UpdateInput(GameContext& context, PlayerComponent& snake);
    void UpdateBehaviour(GameContext& context, std::int32_t frameId, PlayerComponent& snake);
    void UpdateState(GameContext& context, std::int32_t frameId, PlayerComponent& snake);
    void ProcessMoveAndCollision(GameContext& context, const std::vector<PlayerComponent*>& snakes);
    void UpdateMovement(GameContext& context, std::int32_t frameId, PlayerComponent& snake);
    void RotateTowardsInput(PlayerComponent& snake);
    void MoveTowardsInput(PlayerComponent& snake);
    // (Range(-130, 130), Range(-130, 130), 0).
    static kest::tessel::DVector3 GetTargetForBot(GameContext& context);

    // The local player's snake, remembered when first met; nothing reads it.
    PlayerComponent* mainPlayer = nullptr;
};

// A second border check that no match adds.
class BorderSystem final : public kest::tessel::ecs::IInitializeSystem,
                           public kest::tessel::ecs::IFixedUpdateSystem,
                           public kest::tessel::ecs::IFixedCleanupSystem
{
public:
    static constexpr std::int32_t MinimumFieldX = -93;
    static constexpr std::int32_t MinimumFieldY = -93;
    static constexpr std::int32_t MaximumFieldX = 93;
    static constexpr std::int32_t MaximumFieldY = 93;

    void Initialize(kest::tessel::ecs::Context& ctx) override;
    // Writes the error line "dead" and the snake's ID for each snake outside ±100.
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override;
    void Cleanup(kest::tessel::ecs::Context& ctx) override { static_cast<void>(ctx); }

private:
    GameContext* m_context = nullptr;
};

} // namespace client
