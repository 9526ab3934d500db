/*
 * Keeps the arena stocked with food and runs the boosters. The spawner scatters the amount set by
 * the game mode, and Eat takes an item out, corrects the counts and, where the mode allows, puts a
 * new one elsewhere. Food items animate themselves from the shared clock. A booster press goes
 * through UseThisBooster, which checks the state and the saved stock before ActivateBoosterIngame
 * starts the effect; Tick then counts it down and ends it. Pickups move to a random point with
 * their collider off for a while.
 */
#include "arena/coilrun/items/FoodSpawner.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace coilrun
{

void FoodSpawner::Awake()
{
    instance = this;
    availableFoodsInScene = 0;
    availableGhostFoodsInScene = 0;
}

void FoodSpawner::Start()
{
    SpawnInitialFoods();
}

// Leaves the counting to the caller, which must raise the matching counter. The number in the name
// comes from the normal food count, even for ghost food, and can repeat: with Food-0 to Food-599
// present, eating one lowers the count to 599 and its replacement is Food-599 again. Names
// therefore don't identify an item.
engine::GameObject& FoodSpawner::MakeFood(engine::Vector3 position, const char* name, const char* tag)
{
    engine::GameObject& food = GameScene::MakeFood(gameObject().manager(), foodsParent.Get(), position);
    food.SetName(fmt::format("{}-{}", name, availableFoodsInScene));
    food.SetTag(tag);
    return food;
}

void FoodSpawner::SpawnInitialFoods()
{
    for (int i = 0; i < maximumFoods; ++i)
    {
        MakeFood(GameController::GetRandomPositionInMap(), "Food", "Food");
        ++availableFoodsInScene;
    }
}

void FoodSpawner::SpawnGhostFood(engine::Vector3 position)
{
    position.z = 0;
    MakeFood(position, "GhostFood", "GhostFood");
    ++availableGhostFoodsInScene;
}

// The clamp keeps the count from going below zero when more items are removed than were counted.
void FoodSpawner::UpdateFoodsInScene(int amount)
{
    availableFoodsInScene = std::max(availableFoodsInScene + amount, 0);
}

void FoodSpawner::UpdateGhostFoodsInScene(int amount)
{
    availableGhostFoodsInScene = std::max(availableGhostFoodsInScene + amount, 0);
}

bool FoodSpawner::Eat(engine::GameObject& food)
{
    auto* pulse = food.GetComponent<FoodController>();
    if (pulse == nullptr || pulse->eaten)
    {
        return false;
    }
    // The object lives on until the end of the frame, so this mark makes a second snake touching
    // it in the same frame get false, and the item is counted once.
    pulse->eaten = true;
    if (auto* collider = food.GetComponent<physics2d::Collider2D>())
    {
        collider->SetEnabled(false);
    }
    const bool ghost = food.CompareTag("GhostFood");
    gameObject().manager().Destroy(&food);
    if (ghost)
    {
        UpdateGhostFoodsInScene(-1);
        return true;
    }
    UpdateFoodsInScene(-1);
    if (GameController::canSpawnNewFoodFromPickedupFoods)
    {
        MakeFood(GameController::GetRandomPositionInMap(), "Food", "Food");
        // Together with the decrease above, the count ends where it began.
        UpdateFoodsInScene(1);
    }
    return true;
}

void FoodController::Awake()
{
    bodyParent = &gameObject();
    startSize = gameObject().transform().localScale();
    targetSize = startSize * 1.3F;
    // Added to animSpeed, this whole number gives items different pulse rates.
    rndAnimSpeed = engine::Random::Range(0, 3);
}

float FoodController::PulseAt(float time, float speed)
{
    // A triangle wave of period 2 / speed between 0 and 1, smoothed.
    const float phase = std::fmod(time * speed, 2.0F);
    // Folds the second half of the period back: a phase of 1.5 becomes 0.5, so the size shrinks
    // along the path it grew.
    const float t = phase <= 1.0F ? phase : 2.0F - phase;
    // The curve is flat at 0 and 1, so the pulse turns around without a jerk. An input of 0.25
    // gives about 0.16, and 0.5 stays 0.5.
    return t * t * (3.0F - 2.0F * t);
}

void FoodController::SizeAnimation()
{
    engine::GameObject* body = bodyParent.Get();
    if (body == nullptr)
    {
        return;
    }
    // The shared clock makes items of equal speed pulse in step. At a factor of 0.5, a start size
    // of 1 becomes 1.15 in x and y, while z keeps its start value.
    const float s = PulseAt(engine::Time::time(), GetAnimSpeed());
    body->transform().SetLocalScale(
        {startSize.x + (targetSize.x - startSize.x) * s, startSize.y + (targetSize.y - startSize.y) * s, startSize.z});
}

// --- boosters

void BoostersController::Awake()
{
    instance = this;
    // This flag is static, so a scene left during the two-second block would otherwise pass the
    // block on to the next one.
    canUseBoosters = true;
    enabled = {};
}

void BoostersController::ActivateBoosterIngame(int boosterID)
{
    if (boosterID < 0 || boosterID > 3)
    {
        engine::Log::Warning(fmt::format("Booster [#{0}] is not a booster kind", boosterID));
        return;
    }
    engine::Log::Info(fmt::format("Booster [#{0}] is activated ==> {1}", boosterID, boosterID));
    const auto kind = static_cast<std::size_t>(boosterID);
    // Refilled before the running check, so a repeat restarts the time rather than adding to it:
    // with 4 seconds left it returns to 10, not 14. The start effects below are not repeated.
    remainingTime[kind] = maxTime[kind];
    if (enabled[kind])
    {
        return;
    }
    enabled[kind] = true;
    // Kinds 2 and 3 need no start step, because GetScoreMultiplier and GetExtraSpeed read the
    // enabled flag directly.
    if (boosterID == 0)
    {
        if (auto* camera = CameraController::instance.Get())
        {
            camera->StartUnzoom();
        }
    }
    else if (boosterID == 1)
    {
        if (auto* player = GameController::mainPlayerObject.Get())
        {
            if (auto* snake = player->GetComponent<Snake>())
            {
                snake->EnableMagnetCircle(true);
            }
        }
    }
}

void BoostersController::Update()
{
    for (int kind = 0; kind < 4; ++kind)
    {
        Tick(kind);
    }
}

void BoostersController::Tick(int kind)
{
    const auto k = static_cast<std::size_t>(kind);
    // While the unzoom is ending, its time is already used up; without the second test each frame
    // would schedule another EndUnzoomBoosterFlag.
    if (!enabled[k] || (kind == 0 && m_blockEnding))
    {
        return;
    }
    remainingTime[k] -= engine::Time::deltaTime();
    // 2.5 seconds left of 10 gives a fill of 0.25. The clamp stops the last frame from going below
    // zero.
    buttonFill[k] = std::max(remainingTime[k], 0.0F) / maxTime[k];
    if (remainingTime[k] > 0)
    {
        return;
    }
    switch (kind)
    {
        case 0:
            // The unzoom falls back; the kind counts as running and every button is blocked for two seconds.
            canUseBoosters = false;
            m_blockEnding = true;
            if (auto* camera = CameraController::instance.Get())
            {
                camera->EndUnzoom();
            }
            Invoke("EndUnzoomBoosterFlag", 2.0F, [this] { EndUnzoomBoosterFlag(); });
            // Returns instead of breaking, so that enabled[0] stays set until the delayed call
            // clears it.
            return;
        case 1:
            if (auto* player = GameController::mainPlayerObject.Get())
            {
                if (auto* snake = player->GetComponent<Snake>())
                {
                    snake->EnableMagnetCircle(false);
                }
            }
            break;
        default:
            break;
    }
    enabled[k] = false;
}

// Undoes the three flags together, so buttons work again at the moment the unzoom stops counting
// as running.
void BoostersController::EndUnzoomBoosterFlag()
{
    canUseBoosters = true;
    enabled[0] = false;
    m_blockEnding = false;
}

void BoostersController::IncreaseBoosterAmountByType(int boosterID, int amount)
{
    // The new amount is saved before the delegate fires, so listeners that read the preferences
    // see it.
    ArenaPrefs::AddInt(ArenaPrefs::BoosterKey(boosterID), amount);
    engine::Log::Info(fmt::format("BoosterID #{0} amount increased by {1}", boosterID, amount));
    OnBoosterAmountUpdateAction.Invoke();
}

// The state is checked before the stock, so a refused press costs nothing. Pressing for a kind
// that is already running does cost one and refills its time.
bool BoostersController::UseThisBooster(int boosterID)
{
    if (boosterID < 0 || boosterID > 3)
    {
        engine::Log::Warning(fmt::format("Booster [#{0}] is not a booster kind", boosterID));
        return false;
    }
    engine::GameObject* player = GameController::mainPlayerObject.Get();
    const auto* snake = player != nullptr ? player->GetComponent<Snake>() : nullptr;
    if (!canUseBoosters || GameController::isGameFinished || snake == nullptr || snake->isDead)
    {
        return false;
    }
    const std::string key = ArenaPrefs::BoosterKey(boosterID);
    const int stock = ArenaPrefs::GetInt(key);
    if (stock <= 0)
    {
        return false;
    }
    PlaySfx(3, 1.0F);
    ArenaPrefs::SetInt(key, stock - 1);
    OnBoosterAmountUpdateAction.Invoke();
    ActivateBoosterIngame(boosterID);
    return true;
}

void IngameBoosterController::ApplyReposition()
{
    // Ends an earlier wait first; left running, it would switch the collider back on before the
    // new cooldown is over.
    StopCoroutine("ApplyRepositionCo");
    StartCoroutine("ApplyRepositionCo",
                   [](IngameBoosterController& self) -> engine::Routine
                   {
                       auto* collider = self.GetComponent<physics2d::Collider2D>();
                       if (collider != nullptr)
                       {
                           // Switched off before the move, so the pickup can't be touched at its
                           // new place until the cooldown has passed.
                           collider->SetEnabled(false);
                       }
                       self.gameObject().transform().SetPosition(GameController::GetRandomPositionInMap());
                       co_yield engine::WaitForSeconds{repositionCooldown};
                       // The wait spans many frames, so the collider is checked again before it is
                       // used.
                       if (collider != nullptr && collider->IsAlive())
                       {
                           collider->SetEnabled(true);
                       }
                   }(*this));
}

} // namespace coilrun
