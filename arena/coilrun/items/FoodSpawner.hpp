#pragma once

#include <array>

#include "framework/core/Delegate.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace coilrun
{

enum class BoosterTypes
{
    Unzoom = 0,
    Magnet = 1,
    ScoreMultiplier = 2,
    ExtraSpeed = 3,
};

enum class FoodTypes
{
    NormalFood = 0,
    GhostFood = 1,
};

struct FoodSkin
{
    float normalSize = 1;
    float bigSize = 3;
    float minRandomSize = 0.3F;
    float maxRandomSize = 0.8F;
    bool canUseRandomizedColors = false;
};

// Scatters the food of a game and drops ghost food where snakes die; removes eaten food.
class FoodSpawner : public engine::Component
{
public:
    static inline engine::ObjectRef<FoodSpawner> instance;
    static inline int defaultAmountOfFoods = 600;
    static inline int maximumFoods = 600;
    int availableFoodsInScene = 0;
    int availableGhostFoodsInScene = 0;
    engine::ObjectRef<engine::GameObject> foodsParent;

    void SpawnInitialFoods();
    void SpawnGhostFood(engine::Vector3 position);
    void UpdateFoodsInScene(int amount);
    void UpdateGhostFoodsInScene(int amount);
    int GetFoodsInScene() const { return availableFoodsInScene; }
    int GetGhostFoodsInScene() const { return availableGhostFoodsInScene; }
    // An eaten item: its collider goes off at once, the object at the end of the frame, its count drops; eaten
    // normal food comes back at a random point while canSpawnNewFoodFromPickedupFoods holds. False when the item
    // was already eaten.
    bool Eat(engine::GameObject& food);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::GameObject& MakeFood(engine::Vector3 position, const char* name, const char* tag);
};

// The pulse of a food item.
class FoodController : public engine::Component
{
public:
    float animSpeed = 1.0F;
    int rndAnimSpeed = 0;
    engine::Vector3 startSize;
    engine::Vector3 targetSize;
    engine::ObjectRef<engine::GameObject> bodyParent;
    bool eaten = false;

    void SizeAnimation();
    float GetAnimSpeed() const { return animSpeed + static_cast<float>(rndAnimSpeed); }
    // The pulse's scale factor 0 to 1 at a clock time (a smoothed triangle wave of period 2 / speed).
    static float PulseAt(float time, float speed);

protected:
    void Awake() override;
    void Update() override { SizeAnimation(); }
};

// The four boosters: ten seconds each, their buttons' fill, the score multiplier and extra speed.
class BoostersController : public engine::Component
{
public:
    using BoosterAmountUpdateAction = mox::Delegate<void()>;
    static inline mox::MulticastDelegate<void()> OnBoosterAmountUpdateAction;
    static inline engine::ObjectRef<BoostersController> instance;
    static inline bool canUseBoosters = true;
    static constexpr int scoreMultiplier = 2;
    static constexpr float extraSpeedAmount = 1.5F;
    std::array<bool, 4> enabled{};
    std::array<float, 4> maxTime{10, 10, 10, 10};
    std::array<float, 4> remainingTime{};
    // The fill of each kind's button, 0 to 1.
    std::array<float, 4> buttonFill{};
    engine::ObjectRef<engine::GameObject> ingameBoostersParent;

    void ActivateBoosterIngame(int boosterID);
    int GetScoreMultiplier() const { return enabled[2] ? scoreMultiplier : 1; }
    float GetExtraSpeed() const { return enabled[3] ? extraSpeedAmount : 1.0F; }
    static void IncreaseBoosterAmountByType(int boosterID, int amount);
    // A button press: nothing while boosters are blocked, the player is gone or the game finished; else sound
    // 3, one from the stock (none left: nothing) and the activation.
    bool UseThisBooster(int boosterID);
    void EndUnzoomBoosterFlag();

protected:
    void Awake() override;
    void Update() override;

private:
    void Tick(int kind);
    bool m_blockEnding = false;
    float m_blockLeft = 0;
};

// A booster pickup lying in the arena.
class IngameBoosterController : public engine::Component
{
public:
    static constexpr float repositionCooldown = 5.0F;
    int boosterID = 0;
    int vfxID = -1;
    engine::ObjectRef<engine::GameObject> bodyParent;

    void ApplyReposition();

protected:
    void Start() override { ApplyReposition(); }
};

} // namespace coilrun
