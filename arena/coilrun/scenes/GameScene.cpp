#include "arena/coilrun/scenes/GameScene.hpp"

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Controls.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "arena/coilrun/ui/NicknameGenerator.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace coilrun
{
namespace
{

physics2d::Collider2D& AddCircle(engine::GameObject& object, float radius, bool source)
{
    auto* collider = object.AddComponent<physics2d::CircleCollider2D>();
    collider->SetRadius(radius);
    collider->SetContactSource(source);
    return *collider;
}

void AddWall(engine::SceneManager& scenes, engine::GameObject* parent, const char* name, engine::Vector3 at,
             engine::Vector2 size)
{
    engine::GameObject& wall = scenes.CreateGameObject(name, parent);
    wall.SetTag("Border");
    wall.SetLayer(GameScene::SnakeLayer);
    wall.transform().SetPosition(at);
    auto* box = wall.AddComponent<physics2d::BoxCollider2D>();
    box->SetSize(size);
}

} // namespace

engine::GameObject& GameScene::MakeHead(engine::SceneManager& scenes, bool player, const std::string& name,
                                        engine::Vector3 position)
{
    engine::GameObject& head = scenes.CreateGameObject(name);
    head.SetTag(player ? "PlayerHead" : "BotHead");
    head.SetLayer(SnakeLayer);
    head.transform().SetPosition(position);
    engine::GameObject& glow = scenes.CreateGameObject("HeadGlow", &head);
    glow.SetActive(false);
    AddCircle(head, 0.5F, true);
    Snake* snake = nullptr;
    if (player)
    {
        engine::GameObject& magnet = scenes.CreateGameObject("MagnetCircle", &head);
        magnet.SetActive(false);
        AddCircle(magnet, 4.0F, true);
        magnet.AddComponent<MagnetCollisionController>()->rootParent = &head;
        snake = head.AddComponent<PlayerController>();
        snake->magnetCircle = &magnet;
    }
    else
    {
        engine::GameObject& sensor = scenes.CreateGameObject("Sensor", &head);
        sensor.transform().SetLocalPosition({0.6F, 0, 0});
        sensor.AddComponent<BotSensorController>();
        snake = head.AddComponent<BotController>();
    }
    snake->headGlow = &glow;
    return head;
}

engine::GameObject& GameScene::MakeBodyPart(engine::SceneManager& scenes, const std::string& tag,
                                            engine::Vector3 position)
{
    engine::GameObject& part = scenes.CreateGameObject("Body");
    part.SetTag(tag);
    part.SetLayer(SnakeLayer);
    part.transform().SetPosition(position);
    AddCircle(part, 0.5F, false);
    part.AddComponent<BodypartController>();
    return part;
}

engine::GameObject& GameScene::MakeFood(engine::SceneManager& scenes, engine::GameObject* parent,
                                        engine::Vector3 position)
{
    engine::GameObject& food = scenes.CreateGameObject("Food", parent);
    food.SetLayer(FoodLayer);
    food.transform().SetPosition(position);
    AddCircle(food, 0.3F, false);
    food.AddComponent<FoodController>();
    return food;
}

void GameScene::Register(engine::SceneManager& scenes)
{
    scenes.RegisterSceneBuilder("Game", [&scenes](engine::Scene&) { Build(scenes); });
    scenes.RegisterSceneBuilder("Menu", [](engine::Scene&) {});
}

void GameScene::Build(engine::SceneManager& scenes)
{
    scenes.CreateGameObject("InitLoader").AddComponent<InitLoader>();
    engine::GameObject& canvas = scenes.CreateGameObject("Canvas");
    engine::GameObject& panel = scenes.CreateGameObject("GameoverPanel", &canvas);
    panel.SetActive(false);
    panel.AddComponent<GameoverPanel>();
    engine::GameObject& scoreGroup = scenes.CreateGameObject("ScoreGroup", &canvas);
    engine::GameObject& eliminationGroup = scenes.CreateGameObject("EliminationGroup", &canvas);
    eliminationGroup.SetActive(false);
    engine::GameObject& joystick = scenes.CreateGameObject("Joystick", &canvas);
    joystick.SetActive(false);
    auto* stick = joystick.AddComponent<IngameJoystick>();
    stick->SetRect(0, 0, 640, 720);
    engine::GameObject& helper = scenes.CreateGameObject("JoystickPositionController");
    helper.SetTag("JoystickPositionController");
    helper.AddComponent<JoystickPositionController>()->ingameJoystick = stick;
    scenes.CreateGameObject("BoostButton", &canvas).AddComponent<SpeedBoostController>()->SetRect(1100, 600, 120, 80);
    for (int kind = 0; kind < 4; ++kind)
    {
        engine::GameObject& button = scenes.CreateGameObject("BoosterButton-" + std::to_string(kind), &canvas);
        auto* booster = button.AddComponent<BoosterButtonController>();
        booster->boosterID = kind;
        booster->SetRect(1150, 100 + 110 * static_cast<float>(kind), 100, 100);
        booster->amountUI = scenes.CreateGameObject("Amount", &button).AddComponent<ui::Text>();
        booster->boosterFillUI = scenes.CreateGameObject("Fill", &button).AddComponent<ui::Image>();
        booster->boosterIconCanvasGroup = scenes.CreateGameObject("Icon", &button).AddComponent<ui::CanvasGroup>();
    }

    engine::GameObject& sound = scenes.CreateGameObject("SfxPlayer");
    sound.AddComponent<SfxPlayer>()->output = &HeadlessSfx();
    scenes.CreateGameObject("NxParticleManager").AddComponent<NxParticleManager>();

    engine::GameObject& rules = scenes.CreateGameObject("GameController");
    rules.AddComponent<GameController>();
    GameController* controller = GameController::instance.Get();
    controller->mainCanvas = &canvas;
    controller->gameoverPanel = &panel;
    controller->scoreGroup = &scoreGroup;
    controller->eliminationGroup = &eliminationGroup;
    controller->joystickController = &joystick;
    auto* again = scenes.CreateGameObject("PlayAgain", &panel).AddComponent<ui::Button>();
    again->SetRect(440, 400, 200, 80);
    again->onClick = []
    {
        if (auto* current = GameController::instance.Get())
        {
            current->Restart();
        }
    };
    auto* menu = scenes.CreateGameObject("Menu", &panel).AddComponent<ui::Button>();
    menu->SetRect(660, 400, 200, 80);
    menu->onClick = []
    {
        if (auto* current = GameController::instance.Get())
        {
            current->LoadMenu();
        }
    };
    if (GameController::gameModeID == 4)
    {
        eliminationGroup.SetActive(true);
        scoreGroup.SetActive(false);
    }

    engine::GameObject& rig = scenes.CreateGameObject("CameraRig");
    engine::GameObject& view = scenes.CreateGameObject("Main Camera", &rig);
    view.transform().SetLocalPosition({0, 0, -10});
    auto* camera = view.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(15.0F);
    view.AddComponent<CameraShaker>();
    rig.AddComponent<CameraController>();

    scenes.CreateGameObject("NicknameGenerator").AddComponent<NicknameGenerator>()->nicknameParent =
        &scenes.CreateGameObject("Nicknames");
    scenes.CreateGameObject("Leaderboard").AddComponent<IngameLeaderboardManager>();
    scenes.CreateGameObject("Crown").AddComponent<CrownController>();

    engine::GameObject& foods = scenes.CreateGameObject("Foods");
    engine::GameObject& spawnerObject = scenes.CreateGameObject("FoodSpawner");
    spawnerObject.AddComponent<FoodSpawner>()->foodsParent = &foods;

    engine::GameObject& locations = scenes.CreateGameObject("SpawnLocations");
    engine::GameObject& bots = scenes.CreateGameObject("BotSpawner");
    auto* spawner = bots.AddComponent<BotSpawner>();
    spawner->spawnLocationsParent = &locations;
    for (const auto& location : spawner->availableSpawnLocations)
    {
        location->SetParent(&locations, true);
    }

    engine::GameObject& boosters = scenes.CreateGameObject("Boosters");
    boosters.AddComponent<BoostersController>()->ingameBoostersParent = &boosters;
    for (int i = 0; i < 8; ++i)
    {
        engine::GameObject& pickup = scenes.CreateGameObject("Booster-" + std::to_string(i), &boosters);
        pickup.SetTag("IngameBooster");
        AddCircle(pickup, 1.0F, false);
        pickup.AddComponent<IngameBoosterController>()->boosterID = i % 4;
    }

    engine::GameObject& walls = scenes.CreateGameObject("Borders");
    AddWall(scenes, &walls, "BorderLeft", {-98, 0, 0}, {10, 216});
    AddWall(scenes, &walls, "BorderRight", {98, 0, 0}, {10, 216});
    AddWall(scenes, &walls, "BorderBottom", {0, -98, 0}, {216, 10});
    AddWall(scenes, &walls, "BorderTop", {0, 98, 0}, {216, 10});
}

RecordingSfx& GameScene::HeadlessSfx()
{
    static RecordingSfx s_sfx;
    return s_sfx;
}

} // namespace coilrun
