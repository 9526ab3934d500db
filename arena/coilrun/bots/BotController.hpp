#pragma once

#include <vector>

#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace coilrun
{

// A computer snake: steers to a target point (nearest food with no other snake near, else a random point),
// swerves from what its sensor sees, boosts in bursts, hunts the player for a while.
class BotController : public Snake
{
public:
    bool botCanSearchForNewTarget = true;
    engine::Vector3 botTargetPoint;
    bool botCanUseSpeedBoost = false;
    float botDistanceToTarget = 0;
    engine::ObjectRef<engine::GameObject> myTargetInScene;
    bool isCrazy = false;

    void MoveBot();
    engine::Vector3 GetDirectionToMouse() const;
    void BotFindNewTargetCo(bool forceFind);
    engine::Vector3 GetNewTargetForBot();
    static engine::Vector3 GetClosestObject(engine::Vector3 from, const std::vector<physics2d::Collider2D*>& objects);
    engine::Vector3 GetNewManeuverPosition(engine::Vector3 position);
    void QuickManeuver(engine::Vector3 position);
    void BotResetSpeedBoost();
    void PerformCrazyMove() { isCrazy = true; }
    static float BotGetNewCooldown();
    static float BotGetNewSpeedBoostInterval();
    static float BotGetNewSpeedBoostDuration();
    void OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other) override;
    void Die() override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void StartBoostBurst();
};

// The forward ray of a computer snake, on every fixed step.
class BotSensorController : public engine::Component
{
public:
    float collisionDepth = 6.5F;
    int sensorID = 0;
    bool isTouchingAnything = false;
    engine::Vector3 collisionPoint;

protected:
    void FixedUpdate() override;
};

// The 64 spawn points, the spawning of computer snakes and the list of live ones.
class BotSpawner : public engine::Component
{
public:
    static inline engine::ObjectRef<BotSpawner> instance;
    static inline int masterBotCounter = 0;
    int edgeOffset = 15;
    std::vector<engine::Vector3> availableSpawnPoints;
    std::vector<engine::ObjectRef<engine::GameObject>> availableSpawnLocations;
    std::vector<engine::ObjectRef<engine::GameObject>> availableBotsInGame;
    engine::ObjectRef<engine::GameObject> spawnLocationsParent;
    // Retries started because no free point was found (for inspection).
    int retries = 0;

    void CreateSpawnpoints();
    void SpawnBotFromDeadSnake(int amount);
    engine::Vector3 GetFreeSpawnPoint();
    void AddBot(engine::GameObject& bot) { availableBotsInGame.emplace_back(&bot); }
    void DeleteBot(engine::GameObject& bot);
    int GetAvailableBotsCount() const;
    // Makes one computer snake at a point (what a spawn step does once it found a free point).
    engine::GameObject* SpawnBotAt(engine::Vector3 point);

protected:
    void Awake() override;
    void Start() override;

private:
    void SpawnBotCo(int amount);
};

// At every spawn point: whether a snake is near, twice a second.
class CollisionChecker : public engine::Component
{
public:
    bool isFree = true;
    float searchRadius = 8.5F;
    std::uint32_t snakeMask = 0;
    void RunCollisionCheck();

protected:
    void Start() override;
};

} // namespace coilrun
