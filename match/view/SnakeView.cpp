/*
 * Drives the snake views from the simulation through one shared list of player and view pairs.
 * Collect fills that list with raw, non-owning pointers; Initialize does so after making the map,
 * and LateUpdate and the redraw message do it again while the list is empty. Magnet, boost and
 * death messages bypass the list and look the view up on the player itself. Shutdown empties the
 * list and drops the map.
 */
#include "match/view/SnakeView.hpp"

#include <string>

#include "match/sim/Defines.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{

namespace
{

VisualPlayerComponent* ViewOf(PlayerComponent* player)
{
    return player != nullptr ? VisualPlayerComponent::Of(*player) : nullptr;
}

} // namespace

void SnakeView::Collect(GameContext& context)
{
    m_views.clear();
    // Player ids are taken as dense from 0: the first id without a player ends the scan, so with
    // players 0, 1 and 3 the last would not be reached. A player without a view is skipped and
    // does not end it.
    for (std::int32_t id = 0;; ++id)
    {
        PlayerComponent* player = context.GetPlayer(id);
        if (player == nullptr)
        {
            break;
        }
        if (VisualPlayerComponent* view = VisualPlayerComponent::Of(*player))
        {
            m_views.emplace_back(player, view);
        }
    }
}

void SnakeView::Initialize(GameContext& context)
{
    // Without match data the id falls back to 0, which loads "Maps/Map0"; a MapId of 3 loads
    // "Maps/Map3".
    const std::int32_t mapId = context.Match != nullptr ? context.Match->MapId : 0;
    if (engine::SceneManager* scene = engine::SceneManager::Current())
    {
        map = engine::ObjectRef<engine::GameObject>(scene->Instantiate(std::string(MapPrefix) + std::to_string(mapId)));
    }
    Collect(context);
    for (auto& [player, view] : m_views)
    {
        view->Initialize(*player);
    }
}

void SnakeView::FixedUpdate(GameContext& context)
{
    const GameMessageQueue& queue = context.Fc->queue;
    for (std::int32_t i = 0; i < queue.Length(); ++i)
    {
        GameMessage* message = queue[i];
        if (message == nullptr)
        {
            continue;
        }
        switch (message->id)
        {
            case Defines::MsgMagnet:
                if (auto* magnet = dynamic_cast<MagnetMessage*>(message))
                {
                    if (VisualPlayerComponent* view = ViewOf(magnet->PlayerComponent))
                    {
                        view->ShowMagnet(magnet->Active);
                    }
                }
                break;
            case Defines::MsgSnakeBoost:
                if (auto* boost = dynamic_cast<SnakeBoostMessage*>(message))
                {
                    if (VisualPlayerComponent* view = ViewOf(boost->PlayerComponent))
                    {
                        view->ShowBoost(boost->Boost);
                    }
                }
                break;
            case Defines::MsgSnakeDeath:
                if (auto* death = dynamic_cast<SnakeDeathMessage*>(message))
                {
                    if (VisualPlayerComponent* view = ViewOf(death->PlayerComponent))
                    {
                        view->Dispose();
                    }
                }
                break;
            case Defines::MSG_Redraw:
                if (m_views.empty())
                {
                    Collect(context);
                }
                Redraw();
                break;
            default:
                break;
        }
    }
}

void SnakeView::Redraw()
{
    for (auto& [player, view] : m_views)
    {
        if (player->Dead)
        {
            // Boost goes off before Dispose because Dispose destroys objects but does not stop the
            // boost sound, which would otherwise play on for the own snake.
            view->ShowBoost(false);
            view->Dispose();
            continue;
        }
        view->ShowBoost(player->Boost);
        view->ShowMagnet(player->Magnet);
    }
}

void SnakeView::LateUpdate(GameContext& context, float deltaTime)
{
    if (m_views.empty())
    {
        Collect(context);
    }
    for (auto& [player, view] : m_views)
    {
        view->Follow(deltaTime, *player);
    }
}

void SnakeView::Shutdown(GameContext& context)
{
    // Gathers afresh so that views added since the last scan are disposed too; for those already
    // disposed at death the call returns at once.
    Collect(context);
    for (auto& [player, view] : m_views)
    {
        view->Dispose();
    }
    m_views.clear();
    if (engine::GameObject* made = map.Get())
    {
        made->manager().DestroyImmediate(made);
    }
    map = engine::ObjectRef<engine::GameObject>();
}

} // namespace client
