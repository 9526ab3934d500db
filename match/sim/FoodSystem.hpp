#pragma once

#include <cstdint>
#include <vector>

#include "kit/ecs/Context.hpp"
#include "kit/ecs/ISystem.hpp"
#include "kit/math/DVector3.hpp"
#include "match/sim/IMatchPresentation.hpp"

namespace client
{

class GameContext;
class PlayerComponent;

enum class PropType : std::int32_t
{
    Magnet = 0,
    Zoom = 1,
};

// One of the 200 food items: only moved, never removed. A magnet makes it fly to its snake.
struct Food
{
    kest::tessel::DVector3 Position = kest::tessel::DVector3::zero;
    std::int32_t Index = 0; // its index in the food list, and its object's name towards the presentation
    bool Flying = false;
    PlayerComponent* target = nullptr;
    bool needPlayEffect = false; // the pulling snake is the local player's

    // One step of the flight: arrived (within 1 of the target's head) or a quarter of the way closer.
    void Fly(GameContext& context);
    void FlyTo(PlayerComponent& snake, bool playEffect);
};

// Coins dropped along a dead snake's body.
struct GhostFood
{
    PresentationHandle Object = 0;
    kest::tessel::DVector3 Position = kest::tessel::DVector3::zero;
    std::int32_t Coin = 0;
    std::int32_t SpawnedFrame = 0;
};

// A magnet or zoom on the field: only moved, never removed.
struct Prop
{
    client::PropType PropType = client::PropType::Magnet;
    kest::tessel::DVector3 Position = kest::tessel::DVector3::zero;

    // A new position within ±97.
    void Refresh(GameContext& context, std::int32_t index);
};

// The food, ghost food and props of the match: placed when the systems initialise, eaten while the match plays.
// Last simulation system of every frame.
class FoodSystem final : public kest::tessel::ecs::IInitializeSystem,
                         public kest::tessel::ecs::IFixedUpdateSystem,
                         public kest::tessel::ecs::IUpdateSystem,
                         public kest::tessel::ecs::IFixedCleanupSystem,
                         public kest::tessel::ecs::IShutDownSystem
{
public:
    // Coin sprites per food family.
    static constexpr std::int32_t DropCoinsPerPalette = 5;
    static constexpr std::int32_t FreePositionCount = 400;
    static constexpr std::size_t GhostFoodRoom = 1024;
    static constexpr std::size_t FlyingFoodRoom = 200;

    void Initialize(kest::tessel::ecs::Context& ctx) override;
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override;
    void Update(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep) override;
    void Cleanup(kest::tessel::ecs::Context& ctx) override { static_cast<void>(ctx); }
    void Shutdown(kest::tessel::ecs::Context& ctx) override;

    // Appends a position within ±97 at least 5 from every one already in the list.
    void RandomFoodPosition(std::vector<kest::tessel::DVector3>& positions);
    void SpawnFood(std::int32_t index);
    void SpawnProp();
    void CheckCollideWithPlayer();
    // Drops the dead snake's coins (less the death loss in a networked match) along its body and releases it.
    void SpawnGhostFood(PlayerComponent& snake);
    void UpdateFlyingFoods();
    // The food takes a free position and leaves its old one free.
    void RepositionFood(std::int32_t index);
    void UpdateFlyingFoodsVisual(kest::tessel::ecs::TimeStep timeStep);

    // Called by no code.
    void PvpModeRefreshGhostFoodLifeTime();
    void CheckFood();
    std::int32_t GetGhostFoodCount() const { return static_cast<std::int32_t>(spawnedGhostFoods.size()); }

    // The state, read by the hash and the view; tests arrange positions through the non-const forms.
    const std::vector<Food>& Foods() const { return spawnedFoods; }
    std::vector<Food>& Foods() { return spawnedFoods; }
    const std::vector<GhostFood>& GhostFoods() const { return spawnedGhostFoods; }
    std::vector<GhostFood>& GhostFoods() { return spawnedGhostFoods; }
    const std::vector<kest::tessel::DVector3>& FreePositions() const { return freePositions; }
    const std::vector<Food*>& FlyingFoods() const { return flyingFoods; }
    const std::vector<Prop>& Props() const { return props; }
    std::vector<Prop>& Props() { return props; }

    // The last food system initialised; nothing reads it.
    static inline FoodSystem* Instance = nullptr;

private:
    GameContext* m_context = nullptr;
    std::vector<Food> spawnedFoods;
    std::vector<GhostFood> spawnedGhostFoods;
    std::int32_t foodTemplates = 0;
    std::int32_t droppedFoodCoins = 0;
    std::vector<kest::tessel::DVector3> freePositions;
    std::vector<Food*> flyingFoods;
    std::vector<Prop> props;
    std::vector<std::size_t> m_eatenGhostFoods;
    std::vector<Food*> m_arrived;
};

} // namespace client
