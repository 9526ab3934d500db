/*
 * Runs a snake from growth to death: a head with a chain of follower parts, whose length sets both
 * scale and speed. CreateSnake must come after Awake, which sets the head reference, the player's
 * body tag and the skin that new parts are built from. Each frame PlayerController::Update picks a
 * target point, settles the boost state, then turns and moves the head, while the parts trail
 * behind through SmoothFollow. Contacts come in through OnContactBegin, either from the head
 * itself or passed on by the magnet circle, and end in eating, a booster pickup or Die. The part
 * list and totalBodyParts change together and must stay equal.
 */
#include "arena/coilrun/snakes/Snake.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace coilrun
{

// Contacts hit either a body part or a head. A part leads to its snake through the stored owner,
// which may already be gone, while any other object is searched for a Snake of its own. A border
// therefore gives nullptr, and callers must check for it.
Snake* OwnerSnake(engine::GameObject& touched)
{
    if (auto* part = touched.GetComponent<BodypartController>())
    {
        engine::GameObject* owner = part->owner.Get();
        return owner != nullptr ? owner->GetComponent<Snake>() : nullptr;
    }
    return touched.GetComponent<Snake>();
}

// The component sits on the head, so the head reference is simply its own object. CreateSnake
// takes the base scale from that reference.
void Snake::Awake()
{
    moveSpeed = GameController::moveSpeedMax;
    headPart = &gameObject();
}

void Snake::CreateSnake(engine::GameObject& actor, bool isBot)
{
    static_cast<void>(isBot);
    // The unscaled size is captured before the first part is added, because UpdateSize multiplies
    // these values and changes the head's actual scale from the first call on.
    initialHeadScale = headPart ? headPart->transform().localScale() : engine::Vector3::one;
    initialBodyScale = initialHeadScale;
    // The holder has to exist before the loop, since AddBodypartMain returns without adding
    // anything when it is missing.
    bodyPartsHolder = &gameObject().manager().CreateGameObject(actor.name() + "-BodyPartsHolder");
    for (int i = 0; i < 10; ++i)
    {
        AddBodypartMain();
    }
    OnUpdateLeaderboard.Invoke();
}

void Snake::AddBodypartMain()
{
    engine::GameObject* holder = bodyPartsHolder.Get();
    if (holder == nullptr)
    {
        return;
    }
    engine::GameObject* last = lastBodypart.Get();
    // A new part starts on top of the current tail, or on the head when it is the first, and
    // drifts into place as the chain moves.
    const engine::Vector3 at = last != nullptr ? last->transform().position() : gameObject().transform().position();
    engine::GameObject& part = GameScene::MakeBodyPart(gameObject().manager(), bodyTag, at);
    part.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    bodyParts.emplace_back(&part);
    auto* controller = part.GetComponent<BodypartController>();
    controller->partIndex = totalBodyParts;
    controller->owner = &gameObject();
    // Each part follows the one added before it and the first follows the head, so the chain bends
    // along the path instead of all parts chasing the head.
    controller->target = last != nullptr ? last : headPart.Get();
    part.SetName("Body-" + std::to_string(totalBodyParts));
    part.SetParent(holder, true);
    if (auto* look = part.GetComponent<engine::SpriteRenderer>())
    {
        look->SetColor(GameScene::SkinColor(skinID));
    }
    engine::Vector3 local = part.transform().localPosition();
    // Every part gets its own small depth step so that overlapping sprites do not share one depth:
    // index 0 lies at 0.0001 and index 9 at 0.001. This is set after parenting because the value
    // is relative to the holder.
    local.z = static_cast<float>(totalBodyParts + 1) * 0.0001F;
    part.transform().SetLocalPosition(local);
    lastBodypart = &part;
    ++totalBodyParts;
    // Runs after the count has gone up, so the new part and all older ones get the scale of the
    // new length.
    UpdateSize(totalBodyParts);
}

void Snake::ApplySkin()
{
    const engine::Color color = GameScene::SkinColor(skinID);
    if (auto* look = GetComponent<engine::SpriteRenderer>())
    {
        look->SetColor(color);
    }
    for (const auto& part : bodyParts)
    {
        if (engine::GameObject* object = part.Get())
        {
            if (auto* look = object->GetComponent<engine::SpriteRenderer>())
            {
                look->SetColor(color);
            }
        }
    }
}

// Each added part rescales the whole chain, so the cost grows with the amount times the length. An
// amount of zero or less adds nothing.
void Snake::AddBodypartCo(int amount)
{
    for (int i = 0; i < amount; ++i)
    {
        AddBodypartMain();
    }
}

// Takes the tail, which no other part follows, so no target has to be redirected. The last
// remaining part is never removed, which also keeps the back() after the pop valid. Scale and
// speed are left alone, so the caller has to run UpdateSize afterwards, as ReduceBodyParts does.
void Snake::RemoveBodypart()
{
    if (bodyParts.size() <= 1)
    {
        return;
    }
    engine::GameObject* removed = bodyParts.back().Get();
    bodyParts.pop_back();
    --totalBodyParts;
    // The next growth step spawns at this reference and follows it, so it must point at the new
    // tail before the old one is destroyed.
    lastBodypart = bodyParts.back();
    if (removed != nullptr)
    {
        gameObject().manager().Destroy(removed);
    }
}

// Scales are computed from the initial sizes rather than the current ones, so repeated calls do
// not compound. With the default ratio of 0.01, ten parts give a factor of 1.1, and growth stops
// at maxSnakeSizeForScale parts.
void Snake::UpdateSize(int totalParts)
{
    const float f =
        scaleUpStepsRatio * static_cast<float>(std::min(GameController::maxSnakeSizeForScale, totalParts)) + 1;
    if (auto* head = headPart.Get())
    {
        head->transform().SetLocalScale(initialHeadScale * f);
    }
    for (const auto& ref : bodyParts)
    {
        if (auto* part = ref.Get())
        {
            part->transform().SetLocalScale(initialBodyScale * f);
        }
    }
    // Longer snakes are slower: at the default penalty 100 parts cost 0.15 units of speed. The
    // speed never drops below 1, however long the chain gets.
    moveSpeed =
        std::max(GameController::moveSpeedMax - sizeBasedSpeedPenalty * static_cast<float>(totalBodyParts), 1.0F);
}

// Pays a tenth of the victim's length, rounded down but at least one part: 37 parts give 3, and 5
// parts give 1.
void Snake::ConvertKillPrizeToBodyparts(int killedSnakeSize)
{
    AddBodypartCo(std::max(killedSnakeSize / 10, 1));
    UpdateSize(totalBodyParts);
}

void Snake::Die()
{
    if (isDead)
    {
        return;
    }
    // Set before anything else so that a repeated call returns early and the leaderboard refresh
    // further down leaves this snake out.
    isDead = true;
    if (auto* collider = GetComponent<physics2d::Collider2D>())
    {
        collider->SetEnabled(false);
    }
    if (GameController::canRespawnDeadBots)
    {
        if (auto* spawner = BotSpawner::instance.Get())
        {
            spawner->SpawnBotFromDeadSnake(1);
        }
    }
    if (GameController::canTurnDeadSnakesIntoGhostfood)
    {
        if (auto* spawner = FoodSpawner::instance.Get())
        {
            // Every second part leaves a ghost food where it lies, so ten parts drop five, at
            // indices 0, 2, 4, 6 and 8. The parts' positions are needed here, so this comes before
            // the holder is destroyed.
            for (int i = 0; i < totalBodyParts && i < static_cast<int>(bodyParts.size()); i += 2)
            {
                if (auto* part = bodyParts[static_cast<std::size_t>(i)].Get())
                {
                    spawner->SpawnGhostFood(part->transform().position());
                }
            }
        }
    }
    if (auto* player = GameController::mainPlayerObject.Get())
    {
        // Distance is measured to the player's head, so the player's own death counts as distance
        // 0 and gets the full effect.
        const float distance =
            engine::Vector3::Distance(gameObject().transform().position(), player->transform().position());
        if (distance < GameController::maxDistanceToTriggerShake)
        {
            if (auto* shaker = CameraShaker::instance.Get())
            {
                shaker->PublicShake(1.2F, 0.25F);
            }
            // Deaths in the first two seconds after loading make no sound, though they can still
            // shake the camera. Volume falls with distance: 5 units away gives 0.75.
            if (engine::Time::timeSinceLevelLoad() > 2.0F)
            {
                PlaySfx(4, 1.0F - distance / 20.0F);
            }
        }
    }
    OnUpdateLeaderboard.Invoke();
    if (auto* spawner = BotSpawner::instance.Get())
    {
        spawner->DeleteBot(gameObject());
    }
    engine::SceneManager& scenes = gameObject().manager();
    // The parts hang under the holder and not under the head, so both objects have to be
    // destroyed.
    scenes.Destroy(bodyPartsHolder.Get());
    scenes.Destroy(&gameObject());
}

int Snake::GetRandomSkinID()
{
    return engine::Random::Range(0, ArenaPrefs::SkinCount);
}

void Snake::EnableMagnetCircle(bool state)
{
    if (auto* circle = magnetCircle.Get())
    {
        circle->SetActive(state);
    }
}

// Turns a fraction of the remaining angle each frame, so the turn is fast at first and eases out
// near the wanted heading.
void Snake::RotateTowardsInput()
{
    const engine::Vector3 direction = myDirection.normalized();
    const float wanted = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    engine::Transform& transform = gameObject().transform();
    const float current = transform.eulerAngles().z;
    // Reduces the angle to the shorter way round, between -180 and 180 degrees. From 350 to 10 the
    // raw difference is -340, which becomes 20, so the head turns 20 degrees forward rather than
    // 340 back.
    float difference = std::fmod(wanted - current, 360.0F);
    if (difference < 0)
    {
        difference += 360.0F;
    }
    if (difference > 180.0F)
    {
        difference -= 360.0F;
    }
    // The clamp to 1 keeps a long frame from turning past the target. At the default speed of 3
    // and a frame of 0.02 seconds the step is 0.06, so a difference of 20 degrees shrinks by 1.2.
    const float step =
        engine::Mathf::Clamp(engine::Time::deltaTime() * rotationSpeed * rotationSpeedBoostPenalty, 0, 1);
    transform.SetEulerAngles({0, 0, current + step * difference});
}

// Movement goes straight along the head's own right axis and ignores myDirection, so steering
// takes effect only through the rotation done before it.
void Snake::MoveTowardsInput(float extraSpeed)
{
    gameObject().transform().Translate(
        engine::Vector3::right * (moveSpeed * moveSpeedBoost * extraSpeed * engine::Time::deltaTime()), true);
}

// Called once per boosting frame and drops one part every framesNeededForBodyReduce calls, so the
// cost of boosting follows the frame rate: at the default of 100 and 50 frames per second, one
// part goes every two seconds. The counter is kept between boosts, so short bursts add up. The
// divisor must not be zero.
void Snake::ReduceBodyParts()
{
    ++bodyReduceCounter;
    if (bodyReduceCounter % framesNeededForBodyReduce == 0)
    {
        bodyReduceCounter = 0;
        RemoveBodypart();
        UpdateSize(totalBodyParts);
    }
}

bool Snake::EatFood(engine::GameObject& touched, int multiplier, bool& grew)
{
    grew = false;
    // The kind is read before the spawner takes the item, because the tag is still needed for the
    // growth step below.
    const bool ghost = touched.CompareTag("GhostFood");
    if (!ghost && !touched.CompareTag("Food"))
    {
        return false;
    }
    // A refusal means that the item is already taken, as when the head and the magnet circle touch
    // the same food, and it must not count twice.
    if (auto* spawner = FoodSpawner::instance.Get(); spawner != nullptr && !spawner->Eat(touched))
    {
        return false;
    }
    // Both kinds of food advance the same counter, and only the divisor depends on the kind of the
    // item just eaten. With a divisor of 5, growth comes on counts 5, 10 and 15, whatever mix led
    // there. A divisor of zero or less turns growth off and avoids dividing by zero.
    ++currentFoodToBodypartCounter;
    const int every = ghost ? GameController::ghostfoodIntoBodypart : GameController::foodIntoBodypart;
    if (every > 0 && currentFoodToBodypartCounter % every == 0)
    {
        AddBodypartCo((ghost ? GameController::ghostFoodScore : GameController::normalFoodScore) * multiplier);
        UpdateSize(totalBodyParts);
        grew = true;
    }
    return true;
}

// --- the player

void PlayerController::Awake()
{
    // The base sets the speed and the head reference, and the rest replaces the defaults meant for
    // bots. The tag and skin have to be in place before CreateSnake, since each new part copies
    // them.
    Snake::Awake();
    bodyTag = "PlayerBody";
    totalBodyParts = 0;
    currentFoodToBodypartCounter = 0;
    bodyParts.clear();
    lastBodypart.Reset();
    canPlaySpeedBoostSfx = true;
    joystickHelper = gameObject().manager().FindWithTag("JoystickPositionController");
    targetPosition = {};
    myDirection = {};
    skinID = ArenaPrefs::GetInt("SelectedSkinID");
}

void PlayerController::Start()
{
    if (auto* glow = headGlow.Get())
    {
        glow->SetActive(false);
    }
    EnableMagnetCircle(false);
}

// Picks the nearest normal food; ghost food is not considered. Squared distances order the same
// way as real ones and save the root. With no food around, the point lies 5 units straight ahead,
// so the snake keeps its heading.
engine::Vector3 PlayerController::AutopilotTarget() const
{
    const engine::Vector3 here = gameObject().transform().position();
    engine::Vector3 best = here + gameObject().transform().right() * 5.0F;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::GameObject* food : gameObject().manager().FindGameObjectsWithTag("Food"))
    {
        const float d = (food->transform().position() - here).sqrMagnitude();
        if (d < bestDistance)
        {
            bestDistance = d;
            best = food->transform().position();
        }
    }
    return best;
}

void PlayerController::Update()
{
    if (isDead || !GameController::isGameStarted || GameController::isGameFinished)
    {
        return;
    }
    // The autopilot overrides both inputs. The joystick point is used with control type 0, and the
    // mouse is used otherwise, also when the joystick helper is missing. If no source is
    // available, the previous target stays in force.
    if (autopilot)
    {
        targetPosition = AutopilotTarget();
    }
    else if (auto* helper = joystickHelper.Get(); helper != nullptr && GameController::controlType == 0)
    {
        targetPosition = helper->transform().position();
    }
    else if (const engine::Input* input = gameObject().manager().input(); input != nullptr && engine::Camera::main())
    {
        const engine::Vector2 mouse = input->mousePosition();
        targetPosition = engine::Camera::main()->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    }
    targetPosition.z = 0;
    myDirection = targetPosition - gameObject().transform().position();
    // Comes before turning and moving because it sets the multipliers that both of them use in
    // this frame.
    HandleBoostState(GameController::controlType);
    RotateTowardsInput();
    const auto* boosters = BoostersController::instance.Get();
    MoveTowardsInput(boosters != nullptr ? boosters->GetExtraSpeed() : 1.0F);
}

// Boosting needs more than minimumBodyparts parts, so at least 4 by default. As ReduceBodyParts
// eats the tail, a held button stops working at 3 parts and the code falls through to the normal
// state.
void PlayerController::HandleBoostState(int ctrlType)
{
    const engine::Input* input = gameObject().manager().input();
    const bool wanted = (input != nullptr && input->GetKey(engine::KeyCode::Space)) ||
                        GameController::speedBoostButtonIsPressed ||
                        (ctrlType == 1 && input != nullptr && !autopilot && input->GetMouseButton(0));
    if (wanted && static_cast<int>(bodyParts.size()) > minimumBodyparts)
    {
        moveSpeedBoost = GameController::moveSpeedBoostMax;
        rotationSpeedBoostPenalty = GameController::rotationSpeedBoostPenalty;
        bodypartsFollowDelay = GameController::bodypartsFollowDelayBoost;
        ReduceBodyParts();
        if (auto* sfx = SfxPlayer::instance.Get())
        {
            sfx->PlaySfxLooped(7);
        }
        if (auto* glow = headGlow.Get())
        {
            glow->SetActive(true);
        }
        // The start sound plays once per boost; the flag is armed again by the first frame without
        // boosting.
        if (canPlaySpeedBoostSfx)
        {
            canPlaySpeedBoostSfx = false;
            PlaySfx(8, 0.15F);
        }
        m_boosting = true;
        return;
    }
    moveSpeedBoost = 1;
    rotationSpeedBoostPenalty = 1;
    bodypartsFollowDelay = GameController::bodypartsFollowDelayNormal;
    if (auto* glow = headGlow.Get())
    {
        glow->SetActive(false);
    }
    canPlaySpeedBoostSfx = true;
    // The looped sound is stopped only on the frame in which the boost ends, not on every normal
    // frame.
    if (m_boosting)
    {
        m_boosting = false;
        if (auto* sfx = SfxPlayer::instance.Get())
        {
            sfx->StopLoopedSfx(7);
        }
    }
}

void PlayerController::UpdateSkin(int newSkinID)
{
    // The stored ID matters beyond the tint applied now, since parts added later take their colour
    // from it.
    skinID = newSkinID;
    ApplySkin();
}

// Sends food caught by the magnet circle down the same path as food touched by the head. The head
// must carry a Collider2D, because the result is dereferenced.
void PlayerController::OnMagnetTriggerEnter(physics2d::Collider2D& other)
{
    OnContactBegin(*GetComponent<physics2d::Collider2D>(), other);
}

void PlayerController::OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other)
{
    static_cast<void>(own);
    if (isDead)
    {
        return;
    }
    engine::GameObject& touched = other.gameObject();
    const engine::Vector3 here = gameObject().transform().position();
    const auto* boosters = BoostersController::instance.Get();
    // Read before EatFood, which gives the item up, because the choice of sound below still
    // depends on it.
    const bool ghost = touched.CompareTag("GhostFood");
    bool grew = false;
    if (EatFood(touched, boosters != nullptr ? boosters->GetScoreMultiplier() : 1, grew))
    {
        CreateParticle(3, here);
        if (grew)
        {
            CreateParticle(0, here);
            CreateParticle(5, here);
        }
        PlaySfx(ghost ? 1 : 0, 1.0F);
        return;
    }
    if (touched.CompareTag("Food") || touched.CompareTag("GhostFood"))
    {
        return; // eaten already
    }
    if (touched.CompareTag("IngameBooster"))
    {
        auto* pickup = touched.GetComponent<IngameBoosterController>();
        CreateParticle(4, here);
        CreateParticle(pickup != nullptr ? pickup->vfxID : -1, here);
        PlaySfx(0, 1.0F);
        if (pickup != nullptr)
        {
            if (auto* running = BoostersController::instance.Get())
            {
                running->ActivateBoosterIngame(pickup->boosterID);
            }
            // The pickup is moved rather than destroyed, so the same object serves again.
            pickup->ApplyReposition();
        }
        return;
    }
    Snake* owner = OwnerSnake(touched);
    if (touched.CompareTag("BotBody"))
    {
        if (owner != nullptr)
        {
            // The bot that was hit is rewarded by the player's length: 45 parts earn it 4. This
            // happens before Die, while the player's chain is still complete.
            owner->ConvertKillPrizeToBodyparts(GetBodypartsCount());
        }
        CreateParticle(2, here);
        Die();
    }
    else if (touched.CompareTag("BotHead") || touched.CompareTag("Border"))
    {
        // Running into a head or the border kills without a prize for anyone.
        CreateParticle(2, here);
        Die();
    }
    else if (touched.CompareTag("PlayerBody") && owner != this && owner != nullptr)
    {
        // Reached only for another player's chain, as the condition rules out the snake's own body
        // and parts whose owner is gone.
        CreateParticle(2, here);
        owner->ConvertKillPrizeToBodyparts(GetBodypartsCount());
        Die();
    }
    else if (touched.CompareTag("PlayerHead") && &touched != &gameObject())
    {
        CreateParticle(2, here);
        Die();
    }
}

void PlayerController::Die()
{
    // The base has the same check, but without this one a second call would still end the game
    // again.
    if (isDead)
    {
        return;
    }
    if (auto* sfx = SfxPlayer::instance.Get())
    {
        sfx->StopLoopedSfx(7);
    }
    // The placing and score as they stand at the death, not as the last periodic update left them.
    if (auto* board = IngameLeaderboardManager::instance.Get())
    {
        board->UpdateLeaderboard();
    }
    // The leaderboard refresh above has to come first: it skips dead snakes, so after this call
    // the player's rank and score would no longer be updated.
    Snake::Die();
    if (auto* controller = GameController::instance.Get())
    {
        controller->EndGame(GameEnd::Death);
    }
}

// --- parts and magnet

void BodypartController::SmoothFollow()
{
    // Called from LateUpdate, while heads move in Update, so a part chases the position already
    // reached in this frame. A part whose target is gone stays where it is.
    engine::GameObject* followed = target.Get();
    if (followed == nullptr)
    {
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& transform = gameObject().transform();
    const engine::Vector3 to = followed->transform().position();
    engine::Vector3 at = transform.position();
    // velX and velY carry the damping speed from frame to frame and belong to this part alone.
    // Only x and y are followed, so the depth given in AddBodypartMain survives.
    at.x = engine::Mathf::SmoothDamp(at.x, to.x, velX, 0.12F, dt);
    at.y = engine::Mathf::SmoothDamp(at.y, to.y, velY, 0.12F, dt);
    transform.SetPosition(at);
    transform.SetRotation(
        engine::Quaternion::Lerp(transform.rotation(), followed->transform().rotation(), dt * rotDump));
}

void MagnetCollisionController::OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other)
{
    static_cast<void>(own);
    engine::GameObject* root = rootParent.Get();
    // Only a circle whose root is the player's head collects anything.
    if (root == nullptr || !root->CompareTag("PlayerHead"))
    {
        return;
    }
    // Everything but food is dropped here; otherwise a bot or border touching the wide circle
    // would kill the player as if it had hit the head.
    if (other.gameObject().CompareTag("Food") || other.gameObject().CompareTag("GhostFood"))
    {
        if (auto* player = root->GetComponent<PlayerController>())
        {
            player->OnMagnetTriggerEnter(other);
        }
    }
}

} // namespace coilrun
