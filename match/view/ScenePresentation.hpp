#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "match/sim/IMatchPresentation.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class ObjectTemplate;
class Sprite;
} // namespace engine

namespace client
{

// The match's presentation on the scene: food, ghost-food and prop objects from the templates of "Foods/" + the
// food type, the coin sprites of "Foods/CoinPickups" ("Energy-Silver" for food, the others in byte order of
// their names for ghost food) and "Props/Magnet" and "Props/Zoom"; the snakes' extra segments go to their views;
// sounds and effects go to MatchAssets, except while Audible says no (the view systems are off or the game
// chases frames). Objects it made are destroyed at once at the end of the match. Main thread only.
class ScenePresentation final : public IMatchPresentation
{
public:
    static constexpr std::string_view FoodsPrefix = "Foods/";
    static constexpr std::string_view CoinFolder = "Foods/CoinPickups";
    static constexpr std::string_view SilverEnergy = "Energy-Silver";
    static constexpr std::string_view MagnetPath = "Props/Magnet";
    static constexpr std::string_view ZoomPath = "Props/Zoom";
    static constexpr float FlyingFoodSpeed = 20.0F;
    // More food or props than this are not drawn (the match has 200 and 10).
    static constexpr std::int32_t MaxObjects = 4096;

    // Whether sounds and effects are played now; unset: always.
    std::function<bool()> Audible;

    std::optional<LoadedContent> LoadContent(std::int32_t foodTypeId) override;
    void PlaySfx(std::string_view name) override;
    void PlayEffect(std::string_view name, const kest::tessel::DVector3& position, std::int32_t seconds) override;
    void SpawnFood(const Food& food, std::int32_t templateIndex) override;
    void MoveFood(const Food& food) override;
    void SyncFlyingFoods(std::span<Food* const> flying, kest::tessel::ecs::TimeStep timeStep) override;
    PresentationHandle SpawnGhostFood(const kest::tessel::DVector3& position, std::int32_t templateIndex,
                                      std::int32_t spriteIndex) override;
    void DestroyGhostFood(PresentationHandle handle) override;
    void SpawnProp(const Prop& prop, std::int32_t index) override;
    void MoveProp(const Prop& prop, std::int32_t index) override;
    void AddBodyPartMain(const PlayerComponent& snake, std::int32_t index) override;
    void DestroyMatchObjects() override;

    // Puts the sprite on the first sprite renderer of the object or its children, scaled so that it covers the
    // world size of the sprite it replaces (kept as is when there was none), white with the old alpha.
    static void SetPickupSprite(engine::GameObject& pickup, const std::shared_ptr<const engine::Sprite>& sprite);

    engine::GameObject* FoodObject(std::int32_t index) const;
    engine::GameObject* PropObject(std::int32_t index) const;
    engine::GameObject* GhostObject(PresentationHandle handle) const;
    const std::vector<std::shared_ptr<const engine::Sprite>>& CoinSprites() const { return m_coins; }

private:
    engine::GameObject* Make(std::int32_t templateIndex, const kest::tessel::DVector3& position);
    static void Place(std::vector<engine::ObjectRef<engine::GameObject>>& list, std::int32_t index,
                      engine::GameObject* object);
    static engine::GameObject* At(const std::vector<engine::ObjectRef<engine::GameObject>>& list, std::int32_t index);

    std::vector<std::shared_ptr<const engine::ObjectTemplate>> m_foodTemplates;
    std::shared_ptr<const engine::Sprite> m_silver;
    std::vector<std::shared_ptr<const engine::Sprite>> m_coins;
    std::shared_ptr<const engine::ObjectTemplate> m_magnet;
    std::shared_ptr<const engine::ObjectTemplate> m_zoom;
    std::vector<engine::ObjectRef<engine::GameObject>> m_foods;
    std::vector<engine::ObjectRef<engine::GameObject>> m_props;
    std::map<PresentationHandle, engine::ObjectRef<engine::GameObject>> m_ghosts;
    PresentationHandle m_nextHandle = 1;
};

} // namespace client
