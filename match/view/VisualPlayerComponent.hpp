#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "kit/ecs/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class ObjectTemplate;
class SpriteRenderer;
} // namespace engine

namespace client
{

class GameContext;
class PlayerComponent;

// One drawn body segment: its object, what it turns toward (the segment before it, or the head), and the
// velocities of its x and y smoothing.
struct VisualBody
{
    engine::ObjectRef<engine::GameObject> Transform;
    engine::ObjectRef<engine::GameObject> Target;
    float VelX = 0.0F;
    float VelY = 0.0F;
    // An object was made for it (false when the body template was refused).
    bool Drawn = false;
};

// The view of one snake, on the snake's entity: the head object ("Prefabs/PlayerHead"), one body object per
// logic segment ("Prefabs/PlayerBody", under "Body_<index>"), the boost glow and the magnet effect. It follows
// the simulation with engine floats and never writes into it. A template the engine refuses or a child the
// view needs that a template lacks gives one error line; the view goes on without that part. Main thread only.
class VisualPlayerComponent final : public kest::tessel::ecs::Component
{
public:
    static constexpr std::string_view HeadPath = "Prefabs/PlayerHead";
    static constexpr std::string_view BodyPath = "Prefabs/PlayerBody";
    static constexpr std::string_view MagnetPath = "Prefabs/BoosterEffect";
    static constexpr std::string_view MinimapLayer = "Minimap";
    static constexpr std::string_view BoostSfx = "Sfx_Boost";

    VisualPlayerComponent() = default;
    ~VisualPlayerComponent() override = default;
    VisualPlayerComponent(const VisualPlayerComponent&) = delete;
    VisualPlayerComponent& operator=(const VisualPlayerComponent&) = delete;

    // Builds the view of one snake, owned by the snake's context; the caller adds it to the snake's entity.
    static VisualPlayerComponent& Create(PlayerComponent& playerComponent);
    // A view on every snake's entity that has none yet.
    static void CreateAll(GameContext& context);
    // The view on the snake's entity, or null.
    static VisualPlayerComponent* Of(const PlayerComponent& playerComponent);

    // One drawn segment for logic segment `index`; -1 for the last one (BodyLength - 1).
    void AddBodyPartMain(std::int32_t index);
    void ShowMagnet(bool show);
    // The glow of every snake; the boost sound only for the own snake.
    void ShowBoost(bool show);
    void UpdateSize(std::int32_t totalParts);
    // One rendered frame of following the logic snake (nothing for a dead one).
    void Follow(float deltaTime, const PlayerComponent& player);
    void SmoothFollow(float deltaTime);
    void Initialize(const PlayerComponent& player) { static_cast<void>(player); }
    // Destroys the snake's objects, once.
    void Dispose();

    bool disposed = false;
    PlayerComponent* playerComponent = nullptr;

    engine::GameObject* Root() const { return transform.Get(); }
    engine::GameObject* Head() const { return head.Get(); }
    engine::GameObject* BodyHolder() const { return bodyHolder.Get(); }
    engine::GameObject* Magnet() const { return magnet.Get(); }
    engine::GameObject* HeadGlow() const { return headGlow.Get(); }
    engine::SpriteRenderer* HeadShape() const;
    const std::vector<VisualBody>& Bodies() const { return bodies; }

private:
    void Build(PlayerComponent& player);
    engine::GameObject* Child(engine::GameObject& parent, std::string_view name, std::string_view where);
    void DestroyOnce(engine::ObjectRef<engine::GameObject>& object, bool made, std::string_view what);

    engine::ObjectRef<engine::GameObject> transform;
    engine::ObjectRef<engine::GameObject> head;
    engine::ObjectRef<engine::GameObject> headShape;
    engine::ObjectRef<engine::GameObject> lastBodyPart;
    std::shared_ptr<const engine::ObjectTemplate> bodyPrefab;
    std::shared_ptr<const engine::ObjectTemplate> magnetPrefab;
    std::vector<VisualBody> bodies;
    engine::ObjectRef<engine::GameObject> bodyHolder;
    engine::ObjectRef<engine::GameObject> magnet;
    engine::ObjectRef<engine::GameObject> headGlow;
    bool m_bodyShapeReported = false;
    bool m_headMade = false;
};

} // namespace client
