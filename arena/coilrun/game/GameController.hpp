#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace coilrun
{

// How a game ended.
enum class GameEnd : std::uint8_t
{
    None,
    Time,
    Elimination,
    Death,
};

// The rule keeper of one arena game: the class-wide rules, the mode, the timer and its warnings, the end
// sequence, the play statistics and the scene changes.
class GameController : public engine::Component
{
public:
    static inline engine::ObjectRef<GameController> instance;
    static inline int gameModeID = 0;
    static inline int controlType = 0;
    static inline bool isRunningOnMobilePlatform = false;
    static inline bool isGameStarted = false;
    static inline bool isGameFinished = false;
    static inline float loadingDelay = 0.5F;
    static inline float minimumFieldX = -93.0F;
    static inline float minimumFieldY = -93.0F;
    static inline float maximumFieldX = 93.0F;
    static inline float maximumFieldY = 93.0F;
    static inline float moveSpeedMax = 8.0F;
    static inline float moveSpeedBoostMax = 2.0F;
    static inline float rotationSpeedBoostPenalty = 0.6F;
    static inline int defaultSnakeCount = 25;
    static inline int initialSnakeCount = 0;
    static inline int foodIntoBodypart = 3;
    static inline int ghostfoodIntoBodypart = 1;
    static inline int defaultBodyParts = 5;
    static inline int initialBodyParts = 0;
    static inline int minimumSnakeBodyparts = 0;
    static inline float bodypartsFollowDelayNormal = 0.12F;
    static inline float bodypartsFollowDelayBoost = 0.08F;
    static inline int maxSnakeSizeForScale = 500;
    static inline int normalFoodScore = 1;
    static inline int ghostFoodScore = 1;
    static inline int playerScore = 0;
    static inline float totalGameTime = 120.0F;
    static inline float remainingGameTime = 0.0F;
    static inline float timeSpentInGame = 0.0F;
    static inline float maxDistanceToTriggerShake = 20.0F;
    static inline engine::ObjectRef<engine::GameObject> mainPlayerObject;
    static inline bool speedBoostButtonIsPressed = false;
    static inline bool canTurnDeadSnakesIntoGhostfood = true;
    static inline bool canSpawnNewFoodFromPickedupFoods = true;
    static inline bool canRespawnDeadBots = true;
    static inline int remainingEnemiesCount = 0;
    // How the last game ended and when (seconds since the scene loaded).
    static inline GameEnd lastEnd = GameEnd::None;
    static inline float lastEndTime = 0.0F;

    // Every class-wide value of the arena back to its first value (a new process, as tests need).
    static void ResetProcessState();

    // Scene objects set by the scene.
    engine::ObjectRef<engine::GameObject> mainCanvas;
    engine::ObjectRef<engine::GameObject> gameoverPanel;
    engine::ObjectRef<engine::GameObject> scoreGroup;
    engine::ObjectRef<engine::GameObject> eliminationGroup;
    engine::ObjectRef<engine::GameObject> joystickController;
    // The labels' texts.
    std::string ingameTimerUI;
    std::string remainingEnemiesUI;
    std::array<bool, 4> timerWarningFlags{};
    int minutes = 0;
    int seconds = 0;

    static engine::Vector3 GetRandomPositionInMap();
    static int GetInitialBodyparts();
    static int GetRandomInitialBodyparts();
    static void SetMainPlayer(engine::GameObject* player);
    static engine::GameObject* GetMainPlayer();
    static void EnableSpeedBoostViaUI() { speedBoostButtonIsPressed = true; }
    static void DisableSpeedBoostViaUI() { speedBoostButtonIsPressed = false; }

    void StartTheGame();
    void Gameover(float delay);
    void Restart();
    void LoadMenu();
    void UpdateIngameScore() {}
    void UpdateMinimumBodyparts();
    void UpdateRemainingEnemiesCount();
    void HandleGameTimer();
    void RunNormalGameTimer();
    void RunInfinityGameTimer();
    void OverrideGameSettings();
    // The end of the game by time, elimination or the player's death: sound 16, particle 7, slow motion,
    // Gameover(0.3). Runs once per game.
    void EndGame(GameEnd reason);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SpawnPlayer();
    void PlayWarnings(float value, bool countingDown);
    void ShowTime(float time);
};

} // namespace coilrun
