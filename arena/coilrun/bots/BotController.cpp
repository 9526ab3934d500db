/*
 * Runs computer snakes from spawning to death. BotSpawner picks a grid point, builds a snake there
 * and gives it a first target; after that, timed coroutines, arrival at a target and the ray
 * sensor rewrite botTargetPoint, and MoveBot steers towards it each frame. A zero vector stands
 * for "no target" in the movement code and for "no free point" in the spawning code. While isCrazy
 * is set, the player hunt owns the target and the normal search and new boost bursts stand back.
 * Spawn points are built in Awake because Start already asks for the first snakes.
 */
#include "arena/coilrun/bots/BotController.hpp"

#include <limits>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/ui/NicknameGenerator.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics2d/Physics2D.hpp"

namespace coilrun
{
namespace
{
// Shifting turns a layer number into one mask bit, so layer 3 would give 8. The overlap and ray
// queries below take such masks.
constexpr std::uint32_t SnakeMask = 1U << GameScene::SnakeLayer;
constexpr std::uint32_t FoodMask = 1U << GameScene::FoodLayer;

// Zero means "no point" to the callers, so a length under 0.00001 counts as zero instead of an
// exact float comparison.
bool IsZero(engine::Vector3 v)
{
    return v.magnitude() < 0.00001F;
}
} // namespace

void BotController::Awake()
{
    // The base setup runs first so that the bot's values below are the ones that stay. The
    // "BotBody" tag is what contacts, the sensor and the target search test for.
    Snake::Awake();
    bodyTag = "BotBody";
    totalBodyParts = 0;
    bodyParts.clear();
    lastBodypart.Reset();
    targetPosition = {};
    myDirection = {};
    botDistanceToTarget = std::numeric_limits<float>::infinity();
}

void BotController::Start()
{
    if (auto* glow = headGlow.Get())
    {
        glow->SetActive(false);
    }
    // The driving loops: a new target after each cooldown, boost bursts between boost cooldowns, and near the
    // player a chance to hunt it.
    StartCoroutine("EnableBotCooldownCo",
                   [](BotController& self) -> engine::Routine
                   {
                       // The bot comes in as a parameter, not a capture: parameters live in the
                       // coroutine frame, while captures would die with the temporary lambda once
                       // the StartCoroutine statement ends.
                       for (;;)
                       {
                           co_yield engine::WaitForSeconds{BotGetNewCooldown()};
                           // The flag has to be set before the unforced search, which returns
                           // early without it and clears it again on success.
                           self.botCanSearchForNewTarget = true;
                           self.BotFindNewTargetCo(false);
                           engine::GameObject* player = GameController::mainPlayerObject.Get();
                           // The hunt is drawn once per cooldown, at a 10 percent chance, and just
                           // with the player closer than 10 units. The isCrazy test keeps a second
                           // hunt from starting on top of a running one.
                           if (player != nullptr && !self.isCrazy &&
                               engine::Vector3::Distance(player->transform().position(),
                                                         self.gameObject().transform().position()) < 10.0F &&
                               engine::Random::Value() < 0.1F)
                           {
                               self.PerformCrazyMove();
                               self.StartCoroutine("PerformPlayerHeadHuntCo",
                                                   [](BotController& hunter) -> engine::Routine
                                                   {
                                                       float spent = 0;
                                                       // The hunt re-aims at the player each frame for up
                                                       // to 15 seconds and stops early when the player
                                                       // object is gone. Both ways out reach the line that
                                                       // clears isCrazy; if it stayed set, the bot would
                                                       // not search for targets again.
                                                       while (spent < 15.0F)
                                                       {
                                                           engine::GameObject* target =
                                                               GameController::mainPlayerObject.Get();
                                                           if (target == nullptr)
                                                           {
                                                               break;
                                                           }
                                                           hunter.botTargetPoint = target->transform().position();
                                                           spent += engine::Time::deltaTime();
                                                           co_yield nullptr;
                                                       }
                                                       hunter.isCrazy = false;
                                                   }(self));
                           }
                       }
                   }(*this));
    StartCoroutine("EnableBotBoostCooldownCo",
                   [](BotController& self) -> engine::Routine
                   {
                       for (;;)
                       {
                           co_yield engine::WaitForSeconds{BotGetNewSpeedBoostInterval()};
                           self.botCanUseSpeedBoost = true;
                           // A burst costs parts, so a snake at its minimum length, or one that is
                           // hunting, skips this round and waits another 2 to 8 seconds.
                           if (!self.isCrazy && static_cast<int>(self.bodyParts.size()) > self.minimumBodyparts)
                           {
                               self.botCanUseSpeedBoost = false;
                               self.StartBoostBurst();
                               co_yield engine::WaitForSeconds{BotGetNewSpeedBoostDuration()};
                               self.BotResetSpeedBoost();
                           }
                       }
                   }(*this));
}

// Switches speed, turning penalty and part spacing to the boost values together;
// BotResetSpeedBoost is the counterpart and has to restore the same three and the glow.
void BotController::StartBoostBurst()
{
    moveSpeedBoost = GameController::moveSpeedBoostMax;
    rotationSpeedBoostPenalty = GameController::rotationSpeedBoostPenalty;
    bodypartsFollowDelay = GameController::bodypartsFollowDelayBoost;
    if (auto* glow = headGlow.Get())
    {
        glow->SetActive(true);
    }
    // A burst costs parts as a player's boost does: one per 100 boosted frames, at least the first.
    ReduceBodyParts();
}

void BotController::LateUpdate()
{
    MoveBot();
}

void BotController::MoveBot()
{
    // A bot without a target stands still, as does any bot before the game has started.
    if (isDead || !GameController::isGameStarted || IsZero(botTargetPoint))
    {
        return;
    }
    // Boosted frames keep costing parts until the minimum length is reached. The boost itself goes
    // on until its time runs out or a swerve resets it.
    if (moveSpeedBoost > 1.0F && static_cast<int>(bodyParts.size()) > minimumBodyparts)
    {
        ReduceBodyParts();
    }
    targetPosition = botTargetPoint;
    myDirection = targetPosition - gameObject().transform().position();
    RotateTowardsInput();
    MoveTowardsInput();
    botDistanceToTarget = engine::Vector3::Distance(gameObject().transform().position(), botTargetPoint);
    // Arriving within 2 units forces a search, since waiting for the cooldown could leave the bot
    // steering at a reached point for many seconds. During a hunt the forced call still changes
    // nothing.
    if (botDistanceToTarget < 2.0F)
    {
        BotFindNewTargetCo(true);
    }
}

// No mouse is involved: this is the vector from the head to the target that MoveBot last copied,
// with its length left as it is.
engine::Vector3 BotController::GetDirectionToMouse() const
{
    return targetPosition - gameObject().transform().position();
}

void BotController::BotFindNewTargetCo(bool forceFind)
{
    // forceFind skips the cooldown flag but not the hunt, whose target must not be replaced by
    // food or a random point.
    if (isCrazy || (!botCanSearchForNewTarget && !forceFind))
    {
        return;
    }
    botCanSearchForNewTarget = false;
    botTargetPoint = GetNewTargetForBot();
    if (auto* marker = myTargetInScene.Get())
    {
        marker->transform().SetPosition(botTargetPoint);
    }
}

// Food within 5 units is chosen only when no other snake is in that same circle; otherwise the
// result is a random map point. With one foreign body part at 4 units and food at 1 unit, the bot
// leaves the food and takes the random point.
engine::Vector3 BotController::GetNewTargetForBot()
{
    const engine::Vector3 random = GameController::GetRandomPositionInMap();
    const engine::Vector3 here = gameObject().transform().position();
    int others = 0;
    for (physics2d::Collider2D* near : physics2d::Physics2D::OverlapCircleAll({here.x, here.y}, 5.0F, SnakeMask))
    {
        engine::GameObject& object = near->gameObject();
        // The bot's own head and parts lie inside the circle too and must not count, or it would
        // always see company and never go for food.
        if ((object.CompareTag("BotHead") && &object != &gameObject()) || object.CompareTag("PlayerHead"))
        {
            ++others;
        }
        else if (object.CompareTag("BotBody"))
        {
            const auto* part = object.GetComponent<BodypartController>();
            if (part != nullptr && part->owner.Get() != &gameObject())
            {
                ++others;
            }
        }
    }
    if (others == 0)
    {
        const auto foods = physics2d::Physics2D::OverlapCircleAll({here.x, here.y}, 5.0F, FoodMask);
        if (!foods.empty())
        {
            return GetClosestObject(here, foods);
        }
    }
    return random;
}

// Returns the position nearest to `from`; on a tie the earlier entry wins. The list must not be
// empty for the result to mean anything, which the caller checks.
engine::Vector3 BotController::GetClosestObject(engine::Vector3 from,
                                                const std::vector<physics2d::Collider2D*>& objects)
{
    engine::Vector3 best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (physics2d::Collider2D* object : objects)
    {
        const engine::Vector3 at = object->gameObject().transform().position();
        // Squared distances sort the same way as real ones, so no square root is needed.
        const float d = (at - from).sqrMagnitude();
        if (d < bestDistance)
        {
            bestDistance = d;
            best = at;
        }
    }
    return best;
}

// Mirrors the obstacle to the far side of the head, 2.5 times as far away. With the head at x = 20
// and the hit at x = 24, the result is 20 + (20 - 24) * 2.5 = 10.
engine::Vector3 BotController::GetNewManeuverPosition(engine::Vector3 position)
{
    const engine::Vector3 here = gameObject().transform().position();
    const engine::Vector3 away = here + (here - position) * 2.5F;
    if (auto* marker = myTargetInScene.Get())
    {
        marker->transform().SetPosition(away);
    }
    return away;
}

// Takes the point as the new target unchanged; moving away from an obstacle is worked out in
// GetNewManeuverPosition.
void BotController::QuickManeuver(engine::Vector3 position)
{
    BotResetSpeedBoost();
    botTargetPoint = position;
}

void BotController::BotResetSpeedBoost()
{
    moveSpeedBoost = 1;
    rotationSpeedBoostPenalty = 1;
    bodypartsFollowDelay = GameController::bodypartsFollowDelayNormal;
    if (auto* glow = headGlow.Get())
    {
        glow->SetActive(false);
    }
}

// The two bounds are drawn independently: about 64 percent of waits fall in 10 to 30 seconds, 16
// percent in 10 to 20, 16 percent in 2 to 30 and 4 percent in 2 to 20.
float BotController::BotGetNewCooldown()
{
    const float low = engine::Random::Value() > 0.8F ? 2.0F : 10.0F;
    const float high = engine::Random::Value() > 0.8F ? 20.0F : 30.0F;
    return engine::Random::Range(low, high);
}

float BotController::BotGetNewSpeedBoostInterval()
{
    return engine::Random::Range(2.0F, 8.0F);
}

float BotController::BotGetNewSpeedBoostDuration()
{
    return engine::Random::Range(1.0F, 4.0F);
}

// Decides by tag what a touch means. Food comes first and ends the handling; what is left is
// either deadly or, like the bot's own body, ignored.
void BotController::OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other)
{
    static_cast<void>(own);
    if (isDead)
    {
        return;
    }
    engine::GameObject& touched = other.gameObject();
    bool grew = false;
    if (EatFood(touched, 1, grew) || touched.CompareTag("Food") || touched.CompareTag("GhostFood"))
    {
        return;
    }
    Snake* owner = OwnerSnake(touched);
    if (touched.CompareTag("PlayerBody"))
    {
        CreateParticle(1, touched.transform().position());
        CreateParticle(6, touched.transform().position());
        // The prize goes to the snake that was run into and is measured from this bot's part
        // count, so it is paid before Die().
        if (owner != nullptr)
        {
            owner->ConvertKillPrizeToBodyparts(GetBodypartsCount());
        }
        ArenaPrefs::AddInt("TotalKills", 1);
        Die();
    }
    else if (touched.CompareTag("PlayerHead") || touched.CompareTag("Border"))
    {
        Die();
    }
    else if (touched.CompareTag("BotBody") && owner != nullptr && owner != this)
    {
        // Touching its own body does not kill a bot, because the branch asks for a different
        // owner.
        owner->ConvertKillPrizeToBodyparts(GetBodypartsCount());
        Die();
    }
    else if (touched.CompareTag("BotHead") && &touched != &gameObject())
    {
        Die();
    }
}

void BotController::Die()
{
    // Several contacts can arrive for one crash; this check keeps the marker and the base death
    // handling from running twice.
    if (isDead)
    {
        return;
    }
    if (auto* marker = myTargetInScene.Get())
    {
        gameObject().manager().Destroy(marker);
    }
    Snake::Die();
}

// --- sensor

void BotSensorController::FixedUpdate()
{
    engine::Transform& transform = gameObject().transform();
    const engine::Vector3 at = transform.position();
    const engine::Vector3 forward = transform.right().normalized();
    // The ray starts at the head end of the sensor, points along its local right axis and reaches
    // collisionDepth units, looking for snakes and not for food or borders.
    const auto hit = physics2d::Physics2D::Raycast({at.x, at.y}, {forward.x, forward.y}, collisionDepth, SnakeMask);
    if (!hit)
    {
        isTouchingAnything = false;
        collisionPoint = {};
        return;
    }
    engine::GameObject& root = gameObject().root();
    engine::GameObject& touched = hit->collider->gameObject();
    if (&touched == &root)
    {
        return; // the snake's own head
    }
    // The snake's own parts can cross the ray in a tight turn and must not make it swerve from
    // itself.
    if (touched.CompareTag("BotBody"))
    {
        const auto* part = touched.GetComponent<BodypartController>();
        if (part != nullptr && part->owner.Get() == &root)
        {
            return;
        }
    }
    isTouchingAnything = true;
    collisionPoint = {hit->point.x, hit->point.y, 0};
    // Just the sensor numbered 0 steers. It ends a boost first, so that the swerve is made without
    // the turning penalty.
    if (sensorID == 0)
    {
        if (auto* bot = root.GetComponent<BotController>(); bot != nullptr && !bot->isDead)
        {
            bot->BotResetSpeedBoost();
            bot->botTargetPoint = bot->GetNewManeuverPosition(collisionPoint);
        }
    }
}

// --- spawner

void BotSpawner::Awake()
{
    instance = this;
    availableBotsInGame.clear();
    // The counter is static and outlives the spawner, so it is reset to start the names at Bot-1
    // again.
    masterBotCounter = 0;
    CreateSpawnpoints();
}

void BotSpawner::CreateSpawnpoints()
{
    engine::SceneManager& scenes = gameObject().manager();
    for (int r = 0; r < 8; ++r)
    {
        for (int c = 0; c < 8; ++c)
        {
            // Eight columns and eight rows, 22 units apart: with edgeOffset 15 they run from 15 to
            // 22 * 7 + 15 = 169 units past the field's minimum.
            const engine::Vector3 point{GameController::minimumFieldX + static_cast<float>(22 * c + edgeOffset),
                                        GameController::minimumFieldY + static_cast<float>(22 * r + edgeOffset), 0};
            // Point and location are added in step, since GetFreeSpawnPoint uses one index for
            // both lists.
            availableSpawnPoints.push_back(point);
            engine::GameObject& location = scenes.CreateGameObject("SpawnLocation-" + std::to_string((r + 1) * (c + 1)),
                                                                   spawnLocationsParent.Get());
            location.transform().SetPosition(point);
            location.AddComponent<CollisionChecker>();
            availableSpawnLocations.emplace_back(&location);
        }
    }
}

void BotSpawner::Start()
{
    SpawnBotCo(GameController::initialSnakeCount);
}

void BotSpawner::SpawnBotFromDeadSnake(int amount)
{
    SpawnBotCo(amount);
}

// Spreads the snakes out, with 0.05 seconds before each. A failed pick starts a new one-snake run
// and the loop moves on, so the requested number is kept: of 3 with one failure, 2 come from this
// run and 1 from the retry.
void BotSpawner::SpawnBotCo(int amount)
{
    StartCoroutine(
        [](BotSpawner& self, int count) -> engine::Routine
        {
            for (int i = 0; i < count; ++i)
            {
                co_yield engine::WaitForSeconds{0.05F};
                const engine::Vector3 point = self.GetFreeSpawnPoint();
                if (IsZero(point))
                {
                    ++self.retries;
                    self.SpawnBotCo(1);
                    continue;
                }
                self.SpawnBotAt(point);
            }
        }(*this, amount));
}

engine::GameObject* BotSpawner::SpawnBotAt(engine::Vector3 point)
{
    ++masterBotCounter;
    engine::SceneManager& scenes = gameObject().manager();
    engine::GameObject& head = GameScene::MakeHead(scenes, false, "Bot-" + std::to_string(masterBotCounter), point);
    AddBot(head);
    auto* bot = head.GetComponent<BotController>();
    bot->CreateSnake(head, true);
    bot->AddBodypartCo(GameController::GetRandomInitialBodyparts() + GameController::minimumSnakeBodyparts);
    bot->skinID = Snake::GetRandomSkinID();
    bot->ApplySkin();
    if (auto* names = NicknameGenerator::instance.Get())
    {
        bot->nickname = names->GenerateNickname();
        names->CreateStickyNickname(head);
    }
    // Without this first target the new snake would stand still until its first cooldown ended,
    // unless its sensor made it swerve earlier.
    bot->BotFindNewTargetCo(true);
    return &head;
}

// Tries a single random point and returns zero if it is taken, leaving the repeat to SpawnBotCo.
// The answer comes from that location's CollisionChecker, so no physics query is made here.
engine::Vector3 BotSpawner::GetFreeSpawnPoint()
{
    if (availableSpawnPoints.empty())
    {
        return {};
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(availableSpawnPoints.size())));
    engine::GameObject* location = availableSpawnLocations[index].Get();
    const auto* checker = location != nullptr ? location->GetComponent<CollisionChecker>() : nullptr;
    return checker != nullptr && checker->isFree ? availableSpawnPoints[index] : engine::Vector3{};
}

// Takes the bot off the list without destroying it. Returning right after the erase matters,
// because erasing invalidates the iterator; an unknown bot changes nothing.
void BotSpawner::DeleteBot(engine::GameObject& bot)
{
    for (auto it = availableBotsInGame.begin(); it != availableBotsInGame.end(); ++it)
    {
        if (it->Get() == &bot)
        {
            availableBotsInGame.erase(it);
            return;
        }
    }
}

// References whose object is gone are passed over, so the count can be lower than the list's size.
int BotSpawner::GetAvailableBotsCount() const
{
    int count = 0;
    for (const auto& bot : availableBotsInGame)
    {
        count += bot ? 1 : 0;
    }
    return count;
}

void CollisionChecker::Start()
{
    // The mask must be in place before the first check, which is scheduled with no delay.
    snakeMask = SnakeMask;
    InvokeRepeating("RunCollisionCheck", 0.0F, 0.5F, [this] { RunCollisionCheck(); });
}

// One snake collider within searchRadius, head or body, makes the point taken. Neighbouring points
// are 22 units apart, so circles of 8.5 do not overlap.
void CollisionChecker::RunCollisionCheck()
{
    const engine::Vector3 at = gameObject().transform().position();
    isFree = physics2d::Physics2D::OverlapCircleAll({at.x, at.y}, searchRadius, snakeMask).empty();
}

} // namespace coilrun
