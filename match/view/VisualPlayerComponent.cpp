/*
 * Builds and moves the scene objects of one snake. Create makes the component in the snake's
 * context and runs Build, which instantiates the head, the body parts, the magnet effect and the
 * glow and keeps references to them. From then on Follow eases the head toward the logic position
 * and SmoothFollow eases the parts, with bodies[i] standing for logic segment i. A part that could
 * not be made leaves an empty reference, which the later methods test for. Dispose ends the view
 * for good: its flag stops further following and adding of segments.
 */
#include "match/view/VisualPlayerComponent.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "kit/ecs/Entity.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "match/view/MatchAssets.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/uikit/Layers.hpp"

namespace client
{

namespace
{

engine::Vector3 ToEngine(const kest::tessel::DVector3& v)
{
    return static_cast<engine::Vector3>(v);
}

} // namespace

VisualPlayerComponent& VisualPlayerComponent::Create(PlayerComponent& playerComponent)
{
    VisualPlayerComponent& view = playerComponent.context->Create<VisualPlayerComponent>();
    view.Build(playerComponent);
    return view;
}

void VisualPlayerComponent::CreateAll(GameContext& context)
{
    for (std::int32_t id = 0;; ++id)
    {
        PlayerComponent* player = context.GetPlayer(id);
        if (player == nullptr)
        {
            return;
        }
        // A player that already has a view is passed over, so calling this again adds views just
        // for the snakes still lacking one.
        if (player->entity != nullptr && Of(*player) == nullptr)
        {
            player->entity->AddComponent(Create(*player));
        }
    }
}

VisualPlayerComponent* VisualPlayerComponent::Of(const PlayerComponent& playerComponent)
{
    return playerComponent.entity != nullptr ? playerComponent.entity->GetComponent<VisualPlayerComponent>() : nullptr;
}

engine::SpriteRenderer* VisualPlayerComponent::HeadShape() const
{
    engine::GameObject* shape = headShape.Get();
    return shape != nullptr ? shape->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::GameObject* VisualPlayerComponent::Child(engine::GameObject& parent, std::string_view name,
                                                 std::string_view where)
{
    engine::GameObject* child = parent.FindChild(name);
    if (child == nullptr)
    {
        engine::Log::Error(fmt::format("VisualPlayerComponent: \"{0}\" has no child \"{1}\"; the snake is drawn "
                                       "without it",
                                       where, name));
    }
    return child;
}

void VisualPlayerComponent::Build(PlayerComponent& player)
{
    // Set before the scene check, so that a view built without a scene still knows its snake; it
    // then has no objects and its references stay empty.
    playerComponent = &player;
    if (engine::SceneManager::Current() == nullptr)
    {
        return;
    }
    engine::SceneManager& scene = engine::SceneManager::Require();
    const kest::proto::MatchPlayerData& data = player.Data.Data;

    if (engine::GameObject* root = scene.Instantiate(HeadPath))
    {
        root->SetName(data.Name);
        transform = engine::ObjectRef<engine::GameObject>(root);
        // Tells Dispose that a head existed, so a head that was refused is skipped quietly while
        // one that vanished early is logged.
        m_headMade = true;
        if (engine::GameObject* headObject = Child(*root, "Head", HeadPath))
        {
            head = engine::ObjectRef<engine::GameObject>(headObject);
            if (engine::GameObject* shape = Child(*headObject, "Shape", "Prefabs/PlayerHead/Head"))
            {
                headShape = engine::ObjectRef<engine::GameObject>(shape);
                if (auto* renderer = shape->GetComponent<engine::SpriteRenderer>())
                {
                    renderer->SetSprite(MatchAssets::GetHeadSkin(data.SkinID));
                }
            }
        }
    }

    // The holder has to exist before the loop below, because AddBodyPartMain draws nothing without
    // it.
    bodyHolder =
        engine::ObjectRef<engine::GameObject>(&scene.CreateGameObject("Body_" + std::to_string(player.Data.Idx())));
    bodyPrefab = engine::Resources::LoadAs<engine::ObjectTemplate>(BodyPath);
    // Room for the largest snake up front, so segments added during the match do not reallocate
    // the list.
    bodies.reserve(static_cast<std::size_t>(PlayerComponent::MaxBodies));
    for (std::int32_t i = 0; i < player.BodyLength; ++i)
    {
        AddBodyPartMain(i);
    }

    engine::GameObject* root = transform.Get();
    if (root != nullptr)
    {
        if (engine::GameObject* icon = Child(*root, "MinimapIcon", HeadPath))
        {
            uikit::Layers::SetLayer(*icon, uikit::Layers::NameToLayer(MinimapLayer));
            if (data.IsBot)
            {
                if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>())
                {
                    renderer->SetColor(engine::Color{1.0F, 0.0F, 0.0F, 1.0F});
                }
            }
        }
    }

    magnetPrefab = engine::Resources::LoadAs<engine::ObjectTemplate>(MagnetPath);
    if (magnetPrefab != nullptr && root != nullptr)
    {
        if (engine::GameObject* effect =
                scene.Instantiate(*magnetPrefab, root, engine::Vector3::zero, engine::Quaternion::identity))
        {
            effect->transform().SetLocalPosition(engine::Vector3::zero);
            // Hidden until ShowMagnet turns it on.
            effect->SetActive(false);
            magnet = engine::ObjectRef<engine::GameObject>(effect);
        }
    }

    if (engine::GameObject* shape = headShape.Get())
    {
        if (engine::GameObject* glow = Child(*shape, "HeadGlow", "Prefabs/PlayerHead/Head/Shape"))
        {
            glow->SetActive(false);
            headGlow = engine::ObjectRef<engine::GameObject>(glow);
        }
    }
}

void VisualPlayerComponent::AddBodyPartMain(std::int32_t index)
{
    // Nothing is added after Dispose, since its early return would leave a new part undestroyed.
    if (playerComponent == nullptr || disposed)
    {
        return;
    }
    // With a BodyLength of 5, -1 selects segment 4. With a BodyLength of 0 it stays -1 and the
    // range check below turns it away.
    const std::int32_t logic = index == -1 ? playerComponent->BodyLength - 1 : index;
    if (logic < 0 || logic >= playerComponent->BodyLength)
    {
        return;
    }
    VisualBody body;
    engine::GameObject* holder = bodyHolder.Get();
    if (bodyPrefab != nullptr && holder != nullptr)
    {
        engine::GameObject* previous = lastBodyPart.Get();
        engine::GameObject* root = transform.Get();
        // The part starts where the previous one is drawn, or at the head for the first one; the
        // logic position set further down replaces this.
        const engine::Vector3 spawn = previous != nullptr
                                          ? previous->transform().position()
                                          : (root != nullptr ? root->transform().position() : engine::Vector3::zero);
        engine::GameObject* part =
            engine::SceneManager::Require().Instantiate(*bodyPrefab, nullptr, spawn, engine::Quaternion::identity);
        if (part != nullptr)
        {
            body.Transform = engine::ObjectRef<engine::GameObject>(part);
            body.Drawn = true;
            engine::GameObject* shape = part->FindChild("Shape");
            // The flag limits this to one line per view, however many segments lack the shape.
            if (shape == nullptr && !m_bodyShapeReported)
            {
                m_bodyShapeReported = true;
                engine::Log::Error("VisualPlayerComponent: \"Prefabs/PlayerBody\" has no child \"Shape\"; the "
                                   "snake is drawn without it");
            }
            if (auto* renderer = shape != nullptr ? shape->GetComponent<engine::SpriteRenderer>() : nullptr)
            {
                renderer->SetSprite(MatchAssets::GetBodySkin(playerComponent->Data.Data.SkinID));
                // bodies does not hold the new part yet, so its size is the number of segments
                // before it. From a template order of 100 the first part gets 100 and the third
                // gets 98, which puts segments nearer the head on top.
                renderer->SetSortingOrder(renderer->sortingOrder() - static_cast<int>(bodies.size()));
            }
            // Read before lastBodyPart moves on to the new part; the other way round the part
            // would turn toward itself.
            body.Target = previous != nullptr ? lastBodyPart : head;
            part->SetParent(holder);
            part->SetName("Body-" + std::to_string(logic));
            // Set after SetParent because the value is local to the holder.
            part->transform().SetLocalPosition(
                ToEngine(playerComponent->Bodies[static_cast<std::size_t>(logic)].Position));
            lastBodyPart = body.Transform;
        }
    }
    // Added even when no object was made, so that list positions keep matching the logic segments
    // in SmoothFollow.
    bodies.push_back(body);
}

void VisualPlayerComponent::ShowMagnet(bool show)
{
    if (engine::GameObject* effect = magnet.Get())
    {
        effect->SetActive(show);
    }
}

void VisualPlayerComponent::ShowBoost(bool show)
{
    if (engine::GameObject* glow = headGlow.Get())
    {
        glow->SetActive(show);
    }
    if (playerComponent == nullptr || playerComponent->context == nullptr || !playerComponent->IsLocal())
    {
        return;
    }
    if (show)
    {
        MatchAssets::Play(BoostSfx, true);
    }
    else
    {
        MatchAssets::Stop(BoostSfx);
    }
}

void VisualPlayerComponent::UpdateSize(std::int32_t totalParts)
{
    // The scale grows linearly from 1: with a ratio of 0.01, 50 parts give 1.5. The head root and
    // the parts get the same value.
    const float scale = 1.0F + GameConfig::ScaleUpStepsRatio.f() * static_cast<float>(totalParts);
    const engine::Vector3 uniform{scale, scale, scale};
    if (engine::GameObject* root = transform.Get())
    {
        root->transform().SetLocalScale(uniform);
    }
    for (const VisualBody& body : bodies)
    {
        if (engine::GameObject* part = body.Transform.Get())
        {
            part->transform().SetLocalScale(uniform);
        }
    }
}

void VisualPlayerComponent::Follow(float deltaTime, const PlayerComponent& player)
{
    if (player.Dead || disposed)
    {
        return;
    }
    if (engine::GameObject* root = transform.Get())
    {
        engine::Transform& t = root->transform();
        // The clamp keeps a long frame from overshooting. At a speed of 10, a frame of 0.05 s
        // covers half the remaining distance, while one of 0.2 s gives 2, cut to 1, and lands on
        // the target.
        const float move = engine::Mathf::Clamp01(GameConfig::HeadMoveSmoothSpeed.f() * deltaTime);
        t.SetPosition(engine::Vector3::Lerp(t.position(), ToEngine(player.Position), move));
        const float turn = engine::Mathf::Clamp01(GameConfig::HeadRotateSmoothSpeed.f() * deltaTime);
        t.SetRotation(engine::Quaternion::Slerp(t.rotation(), static_cast<engine::Quaternion>(player.Rotation), turn));
    }
    SmoothFollow(deltaTime);
}

void VisualPlayerComponent::SmoothFollow(float deltaTime)
{
    if (playerComponent == nullptr)
    {
        return;
    }
    const float smoothTime = GameConfig::VisualBodySmoothSpeed.f();
    const float turn = engine::Mathf::Clamp01(GameConfig::RotDump.f() * deltaTime);
    // The drawn and the logic lengths can differ, and the smaller one keeps both indexes in range.
    // With 12 drawn and 10 logic segments, the last two drawn parts are left where they are.
    const std::size_t count = std::min(bodies.size(), static_cast<std::size_t>(playerComponent->BodyLength));
    for (std::size_t i = 0; i < count; ++i)
    {
        VisualBody& body = bodies[i];
        engine::GameObject* part = body.Transform.Get();
        if (part == nullptr)
        {
            continue;
        }
        engine::Transform& t = part->transform();
        const engine::Vector3 at = t.position();
        const engine::Vector3 logic = ToEngine(playerComponent->Bodies[i].Position);
        // SmoothDamp carries its speed from frame to frame in VelX and VelY, so these must stay
        // with their segment. The z is not smoothed and keeps its current value.
        const float x = engine::Mathf::SmoothDamp(at.x, logic.x, body.VelX, smoothTime, deltaTime);
        const float y = engine::Mathf::SmoothDamp(at.y, logic.y, body.VelY, smoothTime, deltaTime);
        t.SetPosition(engine::Vector3{x, y, at.z});
        if (engine::GameObject* target = body.Target.Get())
        {
            // The loop runs from the head backward and Follow turns the head root first, so a turn
            // passes down the body with a growing lag.
            t.SetRotation(engine::Quaternion::Slerp(t.rotation(), target->transform().rotation(), turn));
        }
    }
}

void VisualPlayerComponent::DestroyOnce(engine::ObjectRef<engine::GameObject>& object, bool made, std::string_view what)
{
    if (!made)
    {
        return;
    }
    // A made object that is already gone means something else destroyed it, which is logged and
    // not treated as fatal. The reference is cleared either way.
    if (engine::GameObject* alive = object.Get())
    {
        engine::SceneManager::Require().DestroyImmediate(alive);
    }
    else
    {
        engine::Log::Error(fmt::format("VisualPlayerComponent: {0} has already been destroyed", what));
    }
    object = engine::ObjectRef<engine::GameObject>();
}

void VisualPlayerComponent::Dispose()
{
    if (disposed)
    {
        return;
    }
    // Parts go before the holder they hang under, so that their references are still alive when
    // checked. The magnet effect and the glow hang under the head and have no destroy call of
    // their own.
    for (VisualBody& body : bodies)
    {
        DestroyOnce(body.Transform, body.Drawn, "a body part");
    }
    DestroyOnce(transform, m_headMade, "the head");
    DestroyOnce(bodyHolder, true, "the body holder");
    disposed = true;
}

} // namespace client
