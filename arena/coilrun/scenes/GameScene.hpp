#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/engine/Sprite.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/SceneManager.hpp"

namespace coilrun
{

class RecordingSfx;

// The arena's objects: the scene "Game" and the objects its parts copy. Heads, body parts, food, the borders and
// the camera rig are the templates "Arena/<name>" of the resource folder (read once a process; their components
// are offered to ComponentFactories on first use); a missing or broken one raises std::runtime_error naming it.
class GameScene
{
public:
    static constexpr int SnakeLayer = 8;
    static constexpr int FoodLayer = 9;

    // Registers the scene builders "Game" and "Menu" (an empty menu; the menu is its own screen).
    static void Register(engine::SceneManager& scenes);
    static void Build(engine::SceneManager& scenes);

    // A snake's head: the player's (tag "PlayerHead", magnet circle) or a computer snake's ("BotHead", sensor).
    static engine::GameObject& MakeHead(engine::SceneManager& scenes, bool player, const std::string& name,
                                        engine::Vector3 position);
    static engine::GameObject& MakeBodyPart(engine::SceneManager& scenes, const std::string& tag,
                                            engine::Vector3 position);
    // Where the scene's sounds go without a window.
    static RecordingSfx& HeadlessSfx();
    static engine::GameObject& MakeFood(engine::SceneManager& scenes, engine::GameObject* parent,
                                        engine::Vector3 position);

    // The skin pictures, made once a process: a round part one unit across (a head has eyes), tinted by the
    // skin's colour; food a round grain as wide as its collider.
    static std::shared_ptr<const engine::Sprite> PartSprite(bool head);
    static std::shared_ptr<const engine::Sprite> FoodSprite();
    // The colour of a skin (any number: the palette repeats).
    static engine::Color SkinColor(int skinID);
};

} // namespace coilrun
