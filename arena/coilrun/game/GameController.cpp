/*
 * Runs one arena game from scene load to the game-over panel. Awake puts the static rules back to
 * their defaults, reads the saved mode and lets that mode override them; Start then spawns the
 * player from the result. Each frame Update counts the remaining bots, moves the mode's timer and
 * reads debug keys, and a timer at zero or an empty arena leads to EndGame, which hands over to
 * Gameover. The rules are static, so the food, booster and snake code reads them without holding a
 * controller. That also means they outlive a scene and must be set again for each game.
 */
#include "arena/coilrun/game/GameController.hpp"

#include <cmath>

#include <fmt/format.h>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace coilrun
{

// The controller's own values here repeat the initialisers in the class, so a changed default has
// to be changed in both places.
void GameController::ResetProcessState()
{
    instance.Reset();
    gameModeID = 0;
    controlType = 0;
    isRunningOnMobilePlatform = false;
    isGameStarted = false;
    isGameFinished = false;
    initialSnakeCount = 0;
    initialBodyParts = 0;
    minimumSnakeBodyparts = 0;
    playerScore = 0;
    remainingGameTime = 0;
    timeSpentInGame = 0;
    mainPlayerObject.Reset();
    speedBoostButtonIsPressed = false;
    canTurnDeadSnakesIntoGhostfood = true;
    canSpawnNewFoodFromPickedupFoods = true;
    canRespawnDeadBots = true;
    remainingEnemiesCount = 0;
    lastEnd = GameEnd::None;
    lastEndTime = 0;
    FoodSpawner::maximumFoods = FoodSpawner::defaultAmountOfFoods;
    BotSpawner::masterBotCounter = 0;
    BoostersController::canUseBoosters = true;
    CameraController::currentUnzoomValue = 0;
    IngameLeaderboardManager::playerRank = 0;
    PlayerController::autopilot = false;
    MusicPlayer::globalSoundState = true;
    NxParticleManager::ClearLoaded();
}

engine::Vector3 GameController::GetRandomPositionInMap()
{
    const float x = engine::Random::Range(minimumFieldX, maximumFieldX);
    const float y = engine::Random::Range(minimumFieldY, maximumFieldY);
    return {x, y, 0};
}

// The minimum grows with the leaderboard, so later snakes start longer. With 5 initial parts and a
// first-row score of 300, the result is 5 + 300 / 15 = 25.
int GameController::GetInitialBodyparts()
{
    return initialBodyParts + minimumSnakeBodyparts;
}

// A draw above 0.98 picks the range for rare long snakes; any other draw picks the short range.
int GameController::GetRandomInitialBodyparts()
{
    return engine::Random::Value() > 0.98F ? engine::Random::Range(30, 80) : engine::Random::Range(1, 12);
}

void GameController::SetMainPlayer(engine::GameObject* player)
{
    mainPlayerObject = player;
}

engine::GameObject* GameController::GetMainPlayer()
{
    return mainPlayerObject.Get();
}

// The order matters: defaults come first, then the saved mode, and OverrideGameSettings last,
// because it replaces several of the values and group states set here.
void GameController::Awake()
{
    instance = this;
    if (auto* panel = gameoverPanel.Get())
    {
        panel->SetActive(false);
    }
    if (auto* joystick = joystickController.Get())
    {
        joystick->SetActive(false);
    }
    minimumSnakeBodyparts = 0;
    if (auto* driver = engine::FrameDriver::Current())
    {
        driver->SetTargetFrameRate(60);
    }
    mainPlayerObject.Reset();
    speedBoostButtonIsPressed = false;
    // EndGame slows the clock to 0.1 and the game-over routine restores it only after its wait. A
    // scene reloaded in between would otherwise begin in slow motion.
    engine::Time::SetTimeScale(1.0F);
    initialSnakeCount = defaultSnakeCount;
    initialBodyParts = defaultBodyParts;
    FoodSpawner::maximumFoods = FoodSpawner::defaultAmountOfFoods;
    if (auto* group = eliminationGroup.Get())
    {
        group->SetActive(false);
    }
    if (auto* group = scoreGroup.Get())
    {
        group->SetActive(true);
    }
    isGameStarted = false;
    isGameFinished = false;
    lastEnd = GameEnd::None;
    playerScore = 0;
    IngameLeaderboardManager::playerRank = 0;
    ArenaPrefs::AddInt("GamesPlayed", 1);
    isRunningOnMobilePlatform = false;
    controlType = isRunningOnMobilePlatform ? 0 : 1;
    gameModeID = ArenaPrefs::GetInt("GameModeID");
    OverrideGameSettings();
}

// Expects gameModeID to be loaded and the defaults to be in place. The timer cases must agree with
// HandleGameTimer: modes 0, 2 and 3 count down from totalGameTime, while the others count up from
// zero.
void GameController::OverrideGameSettings()
{
    timerWarningFlags = {};
    switch (gameModeID)
    {
        case 0:
        case 2:
        case 3:
            remainingGameTime = totalGameTime;
            break;
        default:
            timeSpentInGame = 0;
            break;
    }
    initialBodyParts = gameModeID == 2 ? 100 : defaultBodyParts;
    // FoodSpawner reads this limit in its Start, so it has to be settled during Awake. Mode 2
    // scatters no food at all.
    FoodSpawner::maximumFoods = gameModeID == 2   ? 0
                                : gameModeID == 3 ? 300
                                : gameModeID == 4 ? 500
                                                  : FoodSpawner::defaultAmountOfFoods;
    canTurnDeadSnakesIntoGhostfood = gameModeID != 2 && gameModeID != 3;
    // True for modes 0 and 1. In the other modes FoodSpawner::Eat puts nothing back, so the
    // scattered food runs down as it is eaten.
    canSpawnNewFoodFromPickedupFoods = gameModeID <= 1;
    canRespawnDeadBots = gameModeID != 4;
    if (gameModeID == 4)
    {
        initialSnakeCount = 80;
        if (auto* group = eliminationGroup.Get())
        {
            group->SetActive(true);
        }
        if (auto* group = scoreGroup.Get())
        {
            group->SetActive(false);
        }
        // A starting figure of 80 that holds until the first UpdateRemainingEnemiesCount replaces
        // it with the spawner's count.
        remainingEnemiesCount = initialSnakeCount;
    }
}

void GameController::Start()
{
    InvokeRepeating("UpdateMinimumBodyparts", 1.0F, 1.0F, [this] { UpdateMinimumBodyparts(); });
    // Both timers and the enemy count stand still until this flag is set.
    isGameStarted = true;
    SpawnPlayer();
}

void GameController::SpawnPlayer()
{
    engine::SceneManager& scenes = gameObject().manager();
    engine::GameObject& head = GameScene::MakeHead(scenes, true, "PlayerHead", {0, 0, 0});
    auto* player = head.GetComponent<PlayerController>();
    player->CreateSnake(head, false);
    // CreateSnake may already have built some parts, so just the difference is added. In mode 2 a
    // snake created with 5 parts would get 100 - 5 = 95 more.
    const int extra = GetInitialBodyparts() - player->GetBodypartsCount();
    if (extra > 0)
    {
        player->AddBodypartCo(extra);
    }
    SetMainPlayer(&head);
    player->UpdateSkin(ArenaPrefs::GetInt("SelectedSkinID"));
    player->nickname = ArenaPrefs::GetString("PlayerName");
}

void GameController::StartTheGame()
{
    isGameStarted = true;
    if (auto* joystick = joystickController.Get())
    {
        joystick->SetActive(true);
    }
}

// The game rules run before the input check, so a scene without an input source still keeps time
// and can still end.
void GameController::Update()
{
    UpdateRemainingEnemiesCount();
    HandleGameTimer();
    const engine::Input* input = gameObject().manager().input();
    if (input == nullptr)
    {
        return;
    }
    if (ArenaPrefs::GetInt("EditorCheats") == 1)
    {
        if (input->GetKeyDown(engine::KeyCode::R))
        {
            Restart();
        }
        constexpr engine::KeyCode BoosterKeys[] = {engine::KeyCode::U, engine::KeyCode::I, engine::KeyCode::O,
                                                   engine::KeyCode::P};
        // The key's place in the array is the booster kind, so reordering the keys changes which
        // stock grows by 3.
        for (int kind = 0; kind < 4; ++kind)
        {
            if (input->GetKeyDown(BoosterKeys[kind]))
            {
                BoostersController::IncreaseBoosterAmountByType(kind, 3);
            }
        }
        if (input->GetKeyDown(engine::KeyCode::S))
        {
            if (auto* shaker = CameraShaker::instance.Get())
            {
                shaker->ShakeCo(1.2F, 0.5F);
            }
        }
        if (input->GetKeyDown(engine::KeyCode::Digit1))
        {
            for (auto* bot : gameObject().manager().FindObjectsOfType<BotController>())
            {
                bot->isCrazy = true;
            }
        }
        if (input->GetKeyDown(engine::KeyCode::D))
        {
            for (engine::GameObject* bot : gameObject().manager().FindGameObjectsWithTag("BotHead"))
            {
                if (auto* snake = bot->GetComponent<BotController>())
                {
                    snake->Die();
                }
            }
        }
    }
    // Outside the EditorCheats block, so this key toggles the canvas whatever that setting holds.
    if (input->GetKeyDown(engine::KeyCode::Digit9))
    {
        if (auto* canvas = mainCanvas.Get())
        {
            canvas->SetActive(!canvas->activeSelf());
        }
    }
}

void GameController::UpdateMinimumBodyparts()
{
    const auto* board = IngameLeaderboardManager::instance.Get();
    if (board == nullptr || board->leaderboardItemData.empty())
    {
        return;
    }
    // Integer division: a score of 44 gives 2, and 14 gives 0. The clamp keeps a negative score
    // from shortening new snakes. With no board or no rows, the earlier minimum stays.
    minimumSnakeBodyparts = std::max(board->leaderboardItemData.front().score / 15, 0);
}

void GameController::UpdateRemainingEnemiesCount()
{
    if (gameModeID != 4 || !isGameStarted || isGameFinished)
    {
        return;
    }
    const auto* spawner = BotSpawner::instance.Get();
    // A missing spawner counts as zero enemies and so can also end the game below.
    remainingEnemiesCount = spawner != nullptr ? spawner->GetAvailableBotsCount() : 0;
    remainingEnemiesUI = std::to_string(remainingEnemiesCount);
    // The five seconds give the bots time to appear; without them a count of zero in the first
    // frames would end the game at once.
    if (remainingEnemiesCount <= 0 && engine::Time::timeSinceLevelLoad() > 5.0F)
    {
        EndGame(GameEnd::Elimination);
    }
}

// A mode outside 0 to 4 gets no timer and no time label.
void GameController::HandleGameTimer()
{
    switch (gameModeID)
    {
        case 1:
        case 4:
            RunInfinityGameTimer();
            break;
        case 0:
        case 2:
        case 3:
            RunNormalGameTimer();
            break;
        default:
            break;
    }
}

// Each threshold sounds once per game, and one call plays at most one sound. If a long frame takes
// the countdown from 10.5 to 2.5, the warning for 10 plays now and the one for 3 on the next call.
// Both tables share timerWarningFlags by index, so their lengths must match it.
void GameController::PlayWarnings(float value, bool countingDown)
{
    static constexpr std::array<float, 4> Down{10, 3, 2, 1};
    static constexpr std::array<float, 4> Up{60, 120, 180, 240};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const bool due = countingDown ? value <= Down[i] : value >= Up[i];
        if (due && !timerWarningFlags[i])
        {
            timerWarningFlags[i] = true;
            PlaySfx(15, 1.0F);
            return;
        }
    }
}

// 75.5 seconds becomes 1 minute and 15 seconds, shown as "1:15"; the fraction is dropped.
void GameController::ShowTime(float time)
{
    minutes = static_cast<int>(std::floor(time / 60.0F));
    seconds = static_cast<int>(std::fmod(time, 60.0F));
    ingameTimerUI = fmt::format("{}:{}", minutes, seconds);
}

void GameController::RunNormalGameTimer()
{
    if (!isGameStarted || isGameFinished)
    {
        return;
    }
    remainingGameTime -= engine::Time::deltaTime();
    PlayWarnings(remainingGameTime, true);
    if (remainingGameTime <= 0)
    {
        EndGame(GameEnd::Time);
        // Leaving here keeps the last label instead of showing a negative time.
        return;
    }
    ShowTime(remainingGameTime);
}

// Counts up without a limit and never ends the game itself; mode 4 ends through the enemy count
// instead.
void GameController::RunInfinityGameTimer()
{
    if (!isGameStarted || isGameFinished)
    {
        return;
    }
    timeSpentInGame += engine::Time::deltaTime();
    PlayWarnings(timeSpentInGame, false);
    ShowTime(timeSpentInGame);
}

void GameController::EndGame(GameEnd reason)
{
    // The first reason wins: a later call changes neither lastEnd nor the saved play time.
    if (isGameFinished)
    {
        return;
    }
    lastEnd = reason;
    lastEndTime = engine::Time::timeSinceLevelLoad();
    PlaySfx(16, 1.0F);
    if (auto* player = mainPlayerObject.Get())
    {
        CreateParticle(7, player->transform().position());
    }
    isGameFinished = true;
    engine::Time::SetTimeScale(0.1F);
    Gameover(0.3F);
}

// The guard against a second run sits in EndGame, so a direct call adds the play time again and
// starts another sequence.
void GameController::Gameover(float delay)
{
    isGameFinished = true;
    if (auto* joystick = joystickController.Get())
    {
        joystick->SetActive(false);
    }
    // Whole seconds are stored: 83.7 adds 83.
    ArenaPrefs::AddInt("TotalPlayTime", static_cast<std::int64_t>(std::floor(engine::Time::timeSinceLevelLoad())));
    // The lambda captures nothing and takes its data as parameters, because the coroutine outlives
    // the lambda object. Parameters are kept in the coroutine's frame, while captures would dangle
    // after the first suspension. The controller itself is passed by reference and must stay alive
    // while the routine runs.
    StartCoroutine("DisplayGameoverSequenceCo",
                   [](GameController& self, float wait) -> engine::Routine
                   {
                       if (auto* camera = CameraController::instance.Get())
                       {
                           camera->Fadeout(wait);
                       }
                       co_yield engine::WaitForSeconds{wait};
                       engine::Time::SetTimeScale(1.0F);
                       if (auto* panel = self.gameoverPanel.Get())
                       {
                           panel->SetActive(true);
                       }
                   }(*this, delay));
}

// Loads the current scene again by name; the new controller's Awake then resets the static rules
// and rereads the mode from the preferences.
void GameController::Restart()
{
    gameObject().manager().LoadSceneAsync(gameObject().scene().name());
}

void GameController::LoadMenu()
{
    gameObject().manager().LoadSceneAsync("Menu");
}

void GameController::OnDestroy()
{
    // Another controller may already have registered itself in its Awake, and its reference must
    // not be cleared by the old one.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

} // namespace coilrun
