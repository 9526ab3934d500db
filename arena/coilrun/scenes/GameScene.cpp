/*
 * Builds the arena scene in code and makes the heads, body parts and food that join it. Register
 * ties scene names to builders; Build then creates the objects in one pass, so a part that another
 * one points to is made first or linked afterwards. Templated objects go through Make, which sees
 * that the component factories are registered before it instantiates, and heads, body parts and
 * food then get a picture drawn by Disk. Loaded templates, sprites and the sound recorder are
 * function statics, shared by every build of the scene and kept until the process ends.
 */
#include "arena/coilrun/scenes/GameScene.hpp"

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Controls.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "arena/coilrun/ui/NicknameGenerator.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/Image.hpp"

namespace coilrun
{
namespace
{

// The components the arena's templates name.
void RegisterComponents()
{
    using engine::ComponentFactories;
    // The string is the key a template uses to ask for a component, so it has to match the
    // template data even if the class is renamed. Each factory attaches its component to the
    // object it is handed.
    const auto add = [](const char* name, engine::ComponentFactory factory) { ComponentFactories::Add(name, factory); };
    add("PlayerController",
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<PlayerController>(); });
    add("BotController", [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<BotController>(); });
    add("BotSensorController",
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<BotSensorController>(); });
    add("MagnetCollisionController",
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<MagnetCollisionController>(); });
    add("BodypartController",
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<BodypartController>(); });
    add("FoodController", [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<FoodController>(); });
    add("CameraController",
        [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<CameraController>(); });
    add("CameraShaker", [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<CameraShaker>(); });
    add("Camera", [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<engine::Camera>(); });
}

// The template at the resource path, read once a process.
const engine::ObjectTemplate& Template(const std::string& path)
{
    // Entries are never erased, so the reference handed out below stays valid for later calls. The
    // map has no lock; calls must come from one thread.
    static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>> s_templates;
    auto found = s_templates.find(path);
    if (found == s_templates.end())
    {
        std::shared_ptr<const engine::ObjectTemplate> loaded = engine::Resources::LoadAs<engine::ObjectTemplate>(path);
        if (!loaded)
        {
            // Thrown before anything is stored, so a failed path is not remembered and the next
            // call tries to load it again.
            throw std::runtime_error(fmt::format("the arena's template '{}' is not in the resource folder", path));
        }
        found = s_templates.emplace(path, std::move(loaded)).first;
    }
    return *found->second;
}

// A new tree from the arena template at `path`; a template that does not build is a broken data folder.
engine::GameObject& Make(engine::SceneManager& scenes, const std::string& path, engine::GameObject* parent,
                         std::optional<engine::Vector3> position = std::nullopt)
{
    // One name stands for the whole set, since RegisterComponents adds them together. This has to
    // come before Instantiate, which needs the factories to build the components a template names.
    if (engine::ComponentFactories::Find("FoodController") == nullptr)
    {
        RegisterComponents();
    }
    engine::GameObject* made = scenes.Instantiate(Template(path), parent, position);
    if (made == nullptr)
    {
        throw std::runtime_error(fmt::format("the arena's template '{}' does not build", path));
    }
    return *made;
}

// Width and height of the generated pictures, in pixels; the sprites below derive their scale from
// it.
constexpr int PictureSide = 32;

// A white disk with a soft darker rim; a head has two dark eyes looking along +x.
std::shared_ptr<const engine::Image> Disk(bool eyes)
{
    auto image = std::make_shared<engine::Image>(PictureSide, PictureSide);
    const float r = PictureSide * 0.5F;
    for (int y = 0; y < PictureSide; ++y)
    {
        for (int x = 0; x < PictureSide; ++x)
        {
            // Measured from the pixel's centre, which keeps the disk symmetric: x = 0 gives -15.5
            // and x = 31 gives 15.5.
            const float dx = static_cast<float>(x) + 0.5F - r;
            const float dy = static_cast<float>(y) + 0.5F - r;
            // Distance as a share of the radius, so 1 is the edge. The corner pixel (0, 0) comes
            // to about 1.37 and is cleared, while a pixel between 0.8 and 1 falls on the rim.
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            engine::Color32 pixel{255, 255, 255, 255};
            if (d > 1.0F)
            {
                pixel = engine::Color32::Clear();
            }
            else if (d > 0.8F)
            {
                pixel = {190, 190, 190, 255};
            }
            // Eyes are drawn last so that they cover the white. Each is centred 0.35 of the radius
            // ahead and 0.35 to one side, with a radius of sqrt(0.03), about 0.17; its far edge is
            // about 0.67 from the centre and so stays inside the rim at 0.8.
            for (const float ey : {-0.35F, 0.35F})
            {
                const float ex = dx / r - 0.35F;
                const float eyeY = dy / r - ey;
                if (eyes && ex * ex + eyeY * eyeY < 0.03F)
                {
                    pixel = {20, 20, 30, 255};
                }
            }
            image->SetPixel(x, y, pixel);
        }
    }
    return image;
}

// The template's renderer shows the generated picture.
engine::SpriteRenderer& Look(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite)
{
    // The object's template has to carry a SpriteRenderer. It is returned so that a caller can go
    // on to set the colour, as MakeFood does.
    auto* look = object.GetComponent<engine::SpriteRenderer>();
    look->SetSprite(std::move(sprite));
    return *look;
}

} // namespace

std::shared_ptr<const engine::Sprite> GameScene::PartSprite(bool head)
{
    // The first call makes both sprites, whichever is asked for. 32 pixels at 32 to the unit give
    // a picture one unit across.
    static const auto s_part =
        std::make_shared<const engine::Sprite>("Arena/Part", engine::Vector2{PictureSide, PictureSide},
                                               engine::Vector2{0.5F, 0.5F}, PictureSide * 1.0F, Disk(false));
    static const auto s_head =
        std::make_shared<const engine::Sprite>("Arena/Head", engine::Vector2{PictureSide, PictureSide},
                                               engine::Vector2{0.5F, 0.5F}, PictureSide * 1.0F, Disk(true));
    return head ? s_head : s_part;
}

std::shared_ptr<const engine::Sprite> GameScene::FoodSprite()
{
    // 0.6 units across: the food's collider.
    static const auto s_food =
        std::make_shared<const engine::Sprite>("Arena/Food", engine::Vector2{PictureSide, PictureSide},
                                               engine::Vector2{0.5F, 0.5F}, PictureSide / 0.6F, Disk(false));
    return s_food;
}

engine::Color GameScene::SkinColor(int skinID)
{
    static constexpr float Palette[][3] = {
        {0.30F, 0.85F, 0.40F}, {0.95F, 0.35F, 0.35F}, {0.35F, 0.55F, 0.95F}, {0.98F, 0.80F, 0.25F},
        {0.75F, 0.40F, 0.90F}, {0.25F, 0.85F, 0.85F}, {0.98F, 0.55F, 0.20F}, {0.95F, 0.45F, 0.75F},
        {0.60F, 0.90F, 0.25F}, {0.55F, 0.35F, 0.25F}, {0.85F, 0.85F, 0.90F}, {0.20F, 0.35F, 0.60F},
        {0.90F, 0.25F, 0.55F}, {0.45F, 0.75F, 0.55F}, {0.70F, 0.60F, 0.95F}, {0.95F, 0.90F, 0.60F}};
    constexpr int count = static_cast<int>(std::size(Palette));
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again. With 16 colours, -1 becomes -1, then 15; skin 16 gets colour 0, so skins 16 to
    // 19 of the shop repeat the first four.
    const auto& c = Palette[((skinID % count) + count) % count];
    return engine::Color{c[0], c[1], c[2], 1};
}

engine::GameObject& GameScene::MakeHead(engine::SceneManager& scenes, bool player, const std::string& name,
                                        engine::Vector3 position)
{
    engine::GameObject& head = Make(scenes, player ? "Arena/PlayerHead" : "Arena/BotHead", nullptr, position);
    head.SetName(name);
    Look(head, PartSprite(true));
    auto* snake = head.GetComponent<Snake>();
    if (player)
    {
        // The template has to keep a child of this name with a MagnetCollisionController on it.
        // The circle gets a link back to the head and the snake a link to the circle; a computer
        // snake's magnetCircle is left untouched.
        engine::GameObject* magnet = head.FindChild("MagnetCircle");
        magnet->GetComponent<MagnetCollisionController>()->rootParent = &head;
        snake->magnetCircle = magnet;
    }
    snake->headGlow = head.FindChild("HeadGlow");
    return head;
}

engine::GameObject& GameScene::MakeBodyPart(engine::SceneManager& scenes, const std::string& tag,
                                            engine::Vector3 position)
{
    // The tag comes from the caller, so one template serves any snake. The picture is left white
    // here, ready to be tinted.
    engine::GameObject& part = Make(scenes, "Arena/BodyPart", nullptr, position);
    part.SetTag(tag);
    Look(part, PartSprite(false));
    return part;
}

engine::GameObject& GameScene::MakeFood(engine::SceneManager& scenes, engine::GameObject* parent,
                                        engine::Vector3 position)
{
    engine::GameObject& food = Make(scenes, "Arena/Food", parent, position);
    // The creation serial picks the colour, so no random number is used: serial 35 gives 35 % 16 =
    // 3, the yellow. SkinColor also takes a negative number, should a large serial turn into one
    // in the cast.
    Look(food, FoodSprite()).SetColor(SkinColor(static_cast<int>(food.CreationSerial())));
    return food;
}

void GameScene::Register(engine::SceneManager& scenes)
{
    // The builder keeps a reference to the scene manager, which must therefore outlive its
    // registration.
    scenes.RegisterSceneBuilder("Game", [&scenes](engine::Scene&) { Build(scenes); });
    // MenuScenes::Register uses the name "Menu" as well, so mind the order of the two calls where
    // both are made.
    scenes.RegisterSceneBuilder("Menu", [](engine::Scene&) {});
}

void GameScene::Build(engine::SceneManager& scenes)
{
    scenes.CreateGameObject("InitLoader").AddComponent<InitLoader>();
    engine::GameObject& canvas = scenes.CreateGameObject("Canvas");
    engine::GameObject& panel = scenes.CreateGameObject("GameoverPanel", &canvas);
    // Switched off before GameoverPanel is added, so the component joins an inactive object.
    panel.SetActive(false);
    panel.AddComponent<GameoverPanel>();
    engine::GameObject& scoreGroup = scenes.CreateGameObject("ScoreGroup", &canvas);
    engine::GameObject& eliminationGroup = scenes.CreateGameObject("EliminationGroup", &canvas);
    eliminationGroup.SetActive(false);
    engine::GameObject& joystick = scenes.CreateGameObject("Joystick", &canvas);
    joystick.SetActive(false);
    auto* stick = joystick.AddComponent<IngameJoystick>();
    // The left half of the 1280 x 720 screen.
    stick->SetRect(0, 0, 640, 720);
    engine::GameObject& helper = scenes.CreateGameObject("JoystickPositionController");
    helper.SetTag("JoystickPositionController");
    // The helper is a root object, so it stays active while the joystick under the canvas is
    // switched off.
    helper.AddComponent<JoystickPositionController>()->ingameJoystick = stick;
    scenes.CreateGameObject("BoostButton", &canvas).AddComponent<SpeedBoostController>()->SetRect(1100, 600, 120, 80);
    for (int kind = 0; kind < 4; ++kind)
    {
        engine::GameObject& button = scenes.CreateGameObject("BoosterButton-" + std::to_string(kind), &canvas);
        auto* booster = button.AddComponent<BoosterButtonController>();
        booster->boosterID = kind;
        // Tops at 100, 210, 320 and 430, a gap of 10 between buttons. The last one ends at 530,
        // above the boost button at 600.
        const float top = 100 + 110 * static_cast<float>(kind);
        booster->SetRect(1150, top, 100, 100);
        auto* amount = scenes.CreateGameObject("Amount", &button).AddComponent<ui::Text>();
        amount->SetRect(1150, top + 70, 100, 30);
        booster->amountUI = amount;
        auto* fill = scenes.CreateGameObject("Fill", &button).AddComponent<ui::Image>();
        fill->SetRect(1150, top, 100, 100);
        fill->color = engine::Color{1, 1, 1, 0.35F};
        booster->boosterFillUI = fill;
        booster->boosterIconCanvasGroup = scenes.CreateGameObject("Icon", &button).AddComponent<ui::CanvasGroup>();
    }

    engine::GameObject& sound = scenes.CreateGameObject("SfxPlayer");
    auto* speaker = sound.AddComponent<AudioSfx>();
    // The recorder is a process-wide static, so this pointer stays valid however often the scene
    // is rebuilt.
    speaker->record = &HeadlessSfx();
    sound.AddComponent<SfxPlayer>()->output = speaker;
    scenes.CreateGameObject("NxParticleManager").AddComponent<NxParticleManager>()->LoadParticles();

    engine::GameObject& rules = scenes.CreateGameObject("GameController");
    rules.AddComponent<GameController>();
    // Read back through the static instance, which therefore has to be set while the component is
    // being added. The canvas, panel and groups linked below already exist by now.
    GameController* controller = GameController::instance.Get();
    controller->mainCanvas = &canvas;
    controller->gameoverPanel = &panel;
    controller->scoreGroup = &scoreGroup;
    controller->eliminationGroup = &eliminationGroup;
    controller->joystickController = &joystick;
    auto* again = scenes.CreateGameObject("PlayAgain", &panel).AddComponent<ui::Button>();
    again->SetRect(440, 400, 200, 80);
    // The controller is looked up at the time of the click, so the handler holds no pointer to one
    // that may be gone and does nothing when there is none.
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
    // The mode is read once, while the scene is built, so it has to be set before the scene loads.
    // Mode 4 shows the elimination group in place of the score.
    if (GameController::gameModeID == 4)
    {
        eliminationGroup.SetActive(true);
        scoreGroup.SetActive(false);
    }

    // The camera starts at the controller's own baseFov, so the two agree from the start.
    engine::GameObject& rig = Make(scenes, "Arena/CameraRig", nullptr);
    rig.FindChild("Main Camera")
        ->GetComponent<engine::Camera>()
        ->SetOrthographicSize(rig.GetComponent<CameraController>()->baseFov);

    // The right side of an assignment is evaluated first, so "Nicknames" is created before the
    // generator that points to it.
    scenes.CreateGameObject("NicknameGenerator").AddComponent<NicknameGenerator>()->nicknameParent =
        &scenes.CreateGameObject("Nicknames");
    auto* leaderboard = scenes.CreateGameObject("Leaderboard").AddComponent<IngameLeaderboardManager>();
    engine::GameObject& rows = scenes.CreateGameObject("LeaderboardRows", &canvas);
    for (int i = 0; i < IngameLeaderboardManager::maxItemsInUiList; ++i)
    {
        auto* row = scenes.CreateGameObject("Row-" + std::to_string(i), &rows).AddComponent<ui::Text>();
        // Rows are 26 high and 28 apart: 10, 38, 66 and so on. They join rowTexts from the top
        // down, so index 0 is the top row.
        row->SetRect(10, 10 + 28 * static_cast<float>(i), 290, 26);
        leaderboard->rowTexts.emplace_back(row);
    }
    scenes.CreateGameObject("Crown").AddComponent<CrownController>();

    engine::GameObject& foods = scenes.CreateGameObject("Foods");
    engine::GameObject& spawnerObject = scenes.CreateGameObject("FoodSpawner");
    spawnerObject.AddComponent<FoodSpawner>()->foodsParent = &foods;

    engine::GameObject& locations = scenes.CreateGameObject("SpawnLocations");
    engine::GameObject& bots = scenes.CreateGameObject("BotSpawner");
    auto* spawner = bots.AddComponent<BotSpawner>();
    spawner->spawnLocationsParent = &locations;
    // Read straight after the component is added, so BotSpawner has to have filled the list by
    // then; with an empty list nothing is moved.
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
        pickup.AddComponent<physics2d::CircleCollider2D>()->SetRadius(1.0F);
        // Kinds 0 to 3 come round twice in eight pickups (i = 5 gives kind 1), the same ids as the
        // four booster buttons.
        pickup.AddComponent<IngameBoosterController>()->boosterID = i % 4;
    }

    Make(scenes, "Arena/Borders", nullptr);

    // The loading panel over the arena and its other parts until the game starts.
    engine::GameObject& loading = scenes.CreateGameObject("LoadingPanel", &canvas);
    auto* cover = scenes.CreateGameObject("LoadingBackdrop", &loading).AddComponent<ui::Image>();
    // Covers the whole screen, with full alpha so that nothing shows through.
    cover->SetRect(0, 0, 1280, 720);
    cover->color = engine::Color{0.05F, 0.06F, 0.12F, 1.0F};
    auto* loadingText = scenes.CreateGameObject("LoadingText", &loading).AddComponent<ui::Text>();
    loadingText->SetRect(440, 335, 400, 50);
    loadingText->text = "LOADING";
    // The controller sits on a root object of its own and not under the panel it is given, so
    // switching the panel off does not switch off the controller.
    scenes.CreateGameObject("IntroLoadingController").AddComponent<IntroLoadingController>(&loading);
}

RecordingSfx& GameScene::HeadlessSfx()
{
    // Made on first use and shared with the menu scenes, whose MakeSfx sends its sounds here too.
    static RecordingSfx s_sfx;
    return s_sfx;
}

} // namespace coilrun
