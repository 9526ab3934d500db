#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace client
{

class GameContext;
class PlayerComponent;
class VisualPlayerComponent;

// What the snake view's system does in each step: the arena's map ("Maps/Map" + the match's map id) at the
// start; per logic frame the game messages of the frame (magnet 10006, boost 10002, death 10001, and the redraw
// 8 that the game queues when logic-only mode ends, which shows each snake as the logic has it now); per rendered
// frame the views follow the logic snakes; at the end every view and the map go. It only reads the simulation.
// Main thread only.
class SnakeView
{
public:
    static constexpr std::string_view MapPrefix = "Maps/Map";

    void Initialize(GameContext& context);
    void FixedUpdate(GameContext& context);
    void LateUpdate(GameContext& context, float deltaTime);
    void Shutdown(GameContext& context);

    engine::GameObject* Map() const { return map.Get(); }

private:
    void Collect(GameContext& context);
    void Redraw();

    engine::ObjectRef<engine::GameObject> map;
    std::vector<std::pair<PlayerComponent*, VisualPlayerComponent*>> m_views;
};

} // namespace client
