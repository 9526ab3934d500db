#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kit/ecs/ISystem.hpp"
#include "kit/math/DVector3.hpp"

namespace client
{

class PlayerComponent;
struct Food;
struct Prop;

// An engine object the presentation made for the simulation; the simulation only hands it back.
using PresentationHandle = std::uint32_t;

// The counts a presentation loaded for a match.
struct LoadedContent
{
    std::int32_t FoodTemplates = 0; // templates in "Foods/" + the food type id
    std::int32_t CoinPickups = 0;   // sprites in "Foods/CoinPickups"
};

// What the simulation shows and plays: sounds and effects, the objects of food, ghost food and props, and the
// snake view's extra segment. Nothing comes back into the simulation but LoadContent's counts, which only
// decide whether the match may start. Sounds and effects are sent on every frame; an implementation drops them
// while the view systems are off (logic-only mode) or the game chases frames, while object updates always
// apply. Main thread only; a throwing call is caught, logged and passed over by the simulation.
class IMatchPresentation
{
public:
    virtual ~IMatchPresentation() = default;

    // Loads the food family's templates, the coin sprites and the prop templates; the counts loaded, or nothing
    // when this presentation loads no resources. Called once, when the context is made.
    virtual std::optional<LoadedContent> LoadContent(std::int32_t foodTypeId) = 0;

    virtual void PlaySfx(std::string_view name) = 0;
    virtual void PlayEffect(std::string_view name, const kest::tessel::DVector3& position, std::int32_t seconds) = 0;

    // Food `food.Index` appears at its position from template templateIndex with the "Energy-Silver" sprite.
    virtual void SpawnFood(const Food& food, std::int32_t templateIndex) = 0;
    // Food `food.Index` was placed at its new position.
    virtual void MoveFood(const Food& food) = 0;
    // Per rendered frame: the flying food's objects follow their logic positions.
    virtual void SyncFlyingFoods(std::span<Food* const> flying, kest::tessel::ecs::TimeStep timeStep) = 0;

    // A ghost food at twice the scale from template templateIndex with coin sprite spriteIndex (-1: none).
    virtual PresentationHandle SpawnGhostFood(const kest::tessel::DVector3& position, std::int32_t templateIndex,
                                              std::int32_t spriteIndex) = 0;
    // Destroyed at once.
    virtual void DestroyGhostFood(PresentationHandle handle) = 0;

    // Prop number `index` of the props list appears at its position.
    virtual void SpawnProp(const Prop& prop, std::int32_t index) = 0;
    virtual void MoveProp(const Prop& prop, std::int32_t index) = 0;

    // The snake grew: its view adds a drawn segment for the last logic segment (index -1), view systems on or
    // off.
    virtual void AddBodyPartMain(const PlayerComponent& snake, std::int32_t index) = 0;

    // The match's food, ghost-food and prop objects are destroyed at once.
    virtual void DestroyMatchObjects() = 0;
};

// Shows and plays nothing.
class NullMatchPresentation final : public IMatchPresentation
{
public:
    std::optional<LoadedContent> LoadContent(std::int32_t) override { return std::nullopt; }
    void PlaySfx(std::string_view) override {}
    void PlayEffect(std::string_view, const kest::tessel::DVector3&, std::int32_t) override {}
    void SpawnFood(const Food&, std::int32_t) override {}
    void MoveFood(const Food&) override {}
    void SyncFlyingFoods(std::span<Food* const>, kest::tessel::ecs::TimeStep) override {}
    PresentationHandle SpawnGhostFood(const kest::tessel::DVector3&, std::int32_t, std::int32_t) override { return 0; }
    void DestroyGhostFood(PresentationHandle) override {}
    void SpawnProp(const Prop&, std::int32_t) override {}
    void MoveProp(const Prop&, std::int32_t) override {}
    void AddBodyPartMain(const PlayerComponent&, std::int32_t) override {}
    void DestroyMatchObjects() override {}
};

} // namespace client
