/*
 * Mirrors the match's foods, props and ghost foods as scene objects, and passes its sounds and
 * effects on to MatchAssets. LoadContent comes first, because the spawn methods take their
 * templates and sprites from what it stored and create nothing without a template. Foods and props
 * sit in lists by their index, ghosts in a map by handle. Both hold references that are checked at
 * each use, as an object may already be gone from the scene. DestroyMatchObjects empties these
 * containers but keeps the loaded content.
 */
#include "match/view/ScenePresentation.hpp"

#include <algorithm>
#include <string>

#include "match/sim/FoodSystem.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "match/view/MatchAssets.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/engine/SpriteRenderer.hpp"

namespace client
{

namespace
{

engine::Vector3 ToEngine(const kest::tessel::DVector3& v)
{
    return static_cast<engine::Vector3>(v);
}

// Searches depth first: the object itself, then each child's whole subtree before the next child.
engine::SpriteRenderer* FirstSpriteRenderer(engine::GameObject& object)
{
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>())
    {
        return renderer;
    }
    for (engine::GameObject* child : object.children())
    {
        if (engine::SpriteRenderer* renderer = FirstSpriteRenderer(*child))
        {
            return renderer;
        }
    }
    return nullptr;
}

void DestroyAll(std::vector<engine::ObjectRef<engine::GameObject>>& list)
{
    for (auto& object : list)
    {
        if (engine::GameObject* alive = object.Get())
        {
            // The scene is required only for an object that is still alive, so clearing an empty
            // list works without one.
            engine::SceneManager::Require().DestroyImmediate(alive);
        }
    }
    list.clear();
}

} // namespace

std::optional<LoadedContent> ScenePresentation::LoadContent(std::int32_t foodTypeId)
{
    m_foodTemplates =
        engine::Resources::LoadAll<engine::ObjectTemplate>(std::string(FoodsPrefix) + std::to_string(foodTypeId));
    const std::vector<std::shared_ptr<const engine::Sprite>> sprites =
        engine::Resources::LoadAll<engine::Sprite>(CoinFolder);
    // Cleared before the loop, because the search below takes a silver sprite only while none is
    // set; on a reload the old one would otherwise stay.
    m_silver = nullptr;
    m_coins.clear();
    for (const auto& sprite : sprites)
    {
        // Only the first sprite of this name becomes the silver one; another with the same name
        // would join the coins.
        if (m_silver == nullptr && sprite->name() == SilverEnergy)
        {
            m_silver = sprite;
        }
        else
        {
            m_coins.push_back(sprite);
        }
    }
    // Sorting by name makes a ghost's sprite index independent of the order in which the sprites
    // were loaded.
    std::stable_sort(m_coins.begin(), m_coins.end(),
                     [](const auto& a, const auto& b) { return a->name() < b->name(); });
    m_magnet = engine::Resources::LoadAs<engine::ObjectTemplate>(MagnetPath);
    m_zoom = engine::Resources::LoadAs<engine::ObjectTemplate>(ZoomPath);
    LoadedContent loaded;
    loaded.FoodTemplates = static_cast<std::int32_t>(m_foodTemplates.size());
    // Counts the silver sprite too: six sprites with one silver give 6 here, while m_coins holds
    // five.
    loaded.CoinPickups = static_cast<std::int32_t>(sprites.size());
    return loaded;
}

void ScenePresentation::PlaySfx(std::string_view name)
{
    // An unset Audible counts as audible.
    if (!Audible || Audible())
    {
        MatchAssets::Play(name, false);
    }
}

void ScenePresentation::PlayEffect(std::string_view name, const kest::tessel::DVector3& position, std::int32_t seconds)
{
    if (!Audible || Audible())
    {
        MatchAssets::Effect(name, ToEngine(position), seconds);
    }
}

void ScenePresentation::SetPickupSprite(engine::GameObject& pickup, const std::shared_ptr<const engine::Sprite>& sprite)
{
    if (sprite == nullptr)
    {
        return;
    }
    engine::SpriteRenderer* renderer = FirstSpriteRenderer(pickup);
    if (renderer == nullptr)
    {
        return;
    }
    if (const std::shared_ptr<const engine::Sprite>& old = renderer->sprite())
    {
        const engine::Vector2 from = old->worldSize();
        const engine::Vector2 to = sprite->worldSize();
        engine::Transform& transform = renderer->gameObject().transform();
        engine::Vector3 scale = transform.localScale();
        // Keeps the pickup at the size its former sprite had: going from a sprite 2 units wide to
        // one 4 wide halves the x scale. The scale is set on the renderer's own object, which may
        // be a child of the pickup.
        scale.x *= from.x / to.x;
        scale.y *= from.y / to.y;
        transform.SetLocalScale(scale);
    }
    renderer->SetSprite(sprite);
    // A tint left from the template would colour the new sprite, so it goes to white; the
    // transparency is kept.
    engine::Color color = engine::Color::white;
    color.a = renderer->color().a;
    renderer->SetColor(color);
}

engine::GameObject* ScenePresentation::Make(std::int32_t templateIndex, const kest::tessel::DVector3& position)
{
    // Also catches any index used before templates are loaded, as the list is then empty.
    if (templateIndex < 0 || static_cast<std::size_t>(templateIndex) >= m_foodTemplates.size())
    {
        return nullptr;
    }
    engine::GameObject* object =
        engine::SceneManager::Require().Instantiate(*m_foodTemplates[static_cast<std::size_t>(templateIndex)]);
    if (object != nullptr)
    {
        object->transform().SetPosition(ToEngine(position));
    }
    return object;
}

// Takes charge of the object: it replaces and destroys whatever held the slot, and a null object
// just leaves the slot empty.
void ScenePresentation::Place(std::vector<engine::ObjectRef<engine::GameObject>>& list, std::int32_t index,
                              engine::GameObject* object)
{
    if (index < 0 || index >= MaxObjects)
    {
        if (object != nullptr)
        {
            // No slot will refer to this object, so it is destroyed here rather than left in the
            // scene; callers must not use it after Place.
            engine::SceneManager::Require().DestroyImmediate(object);
        }
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (list.size() <= slot)
    {
        // Indices may arrive in any order: index 5 on an empty list makes six slots, the first
        // five empty.
        list.resize(slot + 1);
    }
    if (engine::GameObject* old = list[slot].Get())
    {
        engine::SceneManager::Require().DestroyImmediate(old);
    }
    list[slot] = engine::ObjectRef<engine::GameObject>(object);
}

engine::GameObject* ScenePresentation::At(const std::vector<engine::ObjectRef<engine::GameObject>>& list,
                                          std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].Get()
                                                                       : nullptr;
}

void ScenePresentation::SpawnFood(const Food& food, std::int32_t templateIndex)
{
    engine::GameObject* object = Make(templateIndex, food.Position);
    if (object != nullptr)
    {
        SetPickupSprite(*object, m_silver);
    }
    // Runs even when nothing was made, so that an earlier food's object at this index is removed.
    Place(m_foods, food.Index, object);
}

void ScenePresentation::MoveFood(const Food& food)
{
    if (engine::GameObject* object = At(m_foods, food.Index))
    {
        object->transform().SetPosition(ToEngine(food.Position));
    }
}

void ScenePresentation::SyncFlyingFoods(std::span<Food* const> flying, kest::tessel::ecs::TimeStep timeStep)
{
    // The share of the remaining distance covered in this step, capped at 1 so that a long step
    // lands on the food's position instead of passing it.
    const float t = engine::Mathf::Clamp01(timeStep * FlyingFoodSpeed);
    for (const Food* food : flying)
    {
        if (engine::GameObject* object = food != nullptr ? At(m_foods, food->Index) : nullptr)
        {
            engine::Transform& transform = object->transform();
            transform.SetPosition(engine::Vector3::Lerp(transform.position(), ToEngine(food->Position), t));
        }
    }
}

PresentationHandle ScenePresentation::SpawnGhostFood(const kest::tessel::DVector3& position, std::int32_t templateIndex,
                                                     std::int32_t spriteIndex)
{
    engine::GameObject* object = Make(templateIndex, position);
    if (object == nullptr)
    {
        return 0;
    }
    // Doubles whatever scale the template has; a sprite swap below multiplies its own factor on
    // top.
    object->transform().SetLocalScale(object->transform().localScale() * 2.0F);
    // An index without a coin sprite leaves the template's own look.
    if (spriteIndex >= 0 && static_cast<std::size_t>(spriteIndex) < m_coins.size())
    {
        SetPickupSprite(*object, m_coins[static_cast<std::size_t>(spriteIndex)]);
    }
    PresentationHandle handle = m_nextHandle++;
    // 0 is what a failed spawn returns, so the counter skips it when it comes round.
    if (handle == 0)
    {
        handle = m_nextHandle++;
    }
    m_ghosts[handle] = engine::ObjectRef<engine::GameObject>(object);
    return handle;
}

void ScenePresentation::DestroyGhostFood(PresentationHandle handle)
{
    const auto found = m_ghosts.find(handle);
    // Covers the 0 of a failed spawn as well as a ghost already destroyed.
    if (found == m_ghosts.end())
    {
        return;
    }
    if (engine::GameObject* object = found->second.Get())
    {
        engine::SceneManager::Require().DestroyImmediate(object);
    }
    m_ghosts.erase(found);
}

void ScenePresentation::SpawnProp(const Prop& prop, std::int32_t index)
{
    // Every type other than Magnet gets the zoom template.
    const auto& chosen = prop.PropType == PropType::Magnet ? m_magnet : m_zoom;
    engine::GameObject* object = nullptr;
    if (chosen != nullptr)
    {
        object = engine::SceneManager::Require().Instantiate(*chosen);
        if (object != nullptr)
        {
            // Props are placed by local position, and MoveProp does the same, so both work in one
            // space.
            object->transform().SetLocalPosition(ToEngine(prop.Position));
        }
    }
    Place(m_props, index, object);
}

void ScenePresentation::MoveProp(const Prop& prop, std::int32_t index)
{
    if (engine::GameObject* object = At(m_props, index))
    {
        object->transform().SetLocalPosition(ToEngine(prop.Position));
    }
}

void ScenePresentation::AddBodyPartMain(const PlayerComponent& snake, std::int32_t index)
{
    // A snake without a view is passed over.
    if (VisualPlayerComponent* view = VisualPlayerComponent::Of(snake))
    {
        view->AddBodyPartMain(index);
    }
}

void ScenePresentation::DestroyMatchObjects()
{
    DestroyAll(m_foods);
    DestroyAll(m_props);
    for (auto& [handle, object] : m_ghosts)
    {
        if (engine::GameObject* alive = object.Get())
        {
            engine::SceneManager::Require().DestroyImmediate(alive);
        }
    }
    // The handle counter runs on, so a handle kept from before does not soon match a new ghost.
    m_ghosts.clear();
}

engine::GameObject* ScenePresentation::FoodObject(std::int32_t index) const
{
    return At(m_foods, index);
}

engine::GameObject* ScenePresentation::PropObject(std::int32_t index) const
{
    return At(m_props, index);
}

engine::GameObject* ScenePresentation::GhostObject(PresentationHandle handle) const
{
    const auto found = m_ghosts.find(handle);
    // Null means either an unknown handle or a ghost whose object has left the scene.
    return found != m_ghosts.end() ? found->second.Get() : nullptr;
}

} // namespace client
