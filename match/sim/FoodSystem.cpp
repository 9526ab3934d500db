/*
 * Holds a match's food, dropped coins and props, and settles what each live snake picks up.
 * Initialize draws a pool of spaced positions, then puts foods and props on the field. While the
 * match is playing, FixedUpdate lets snakes eat first, then turns queued deaths into dropped
 * coins, then moves the foods that magnets pull. An eaten food trades places with a pool position,
 * so both lists keep their size. Positions, prop kinds and templates come from the context's one
 * generator, so the order of the draws is part of the result.
 */
#include "match/sim/FoodSystem.hpp"

#include <algorithm>

#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

using kest::tessel::DFloat;
using kest::tessel::DVector3;

namespace
{

constexpr std::int32_t FieldMin = GameConfig::MinimumFieldX + GameConfig::FoodRandomPositionBorderOffset; // -97
constexpr std::int32_t FieldMax = GameConfig::MaximumFieldX - GameConfig::FoodRandomPositionBorderOffset; // 97
// The ranges are bit patterns because they are passed as template arguments. They repeat the
// ranges in GameConfig, such as FoodEatRange and MagicFoodEatRange, so changing a range there
// alone does not change the tests here.
constexpr std::uint32_t FoodDistanceBits = 0x40A00000u;                                                   // 5
constexpr std::uint32_t FoodEatBits = 0x3F800000u;  // 1, also a flying food's arrival
constexpr std::uint32_t GhostEatBits = 0x40000000u; // 2
constexpr std::uint32_t MagnetBits = 0x40800000u;   // 4
constexpr std::uint32_t PropEatBits = 0x40000000u;  // 2

// A snapshot of the snake at the moment of the call, so callers build it after Grow and after any
// change to Coin.
ScoreUpdateParam ScoreOf(const PlayerComponent& snake)
{
    return ScoreUpdateParam{snake.Data.Idx(), snake.BodyLength, snake.Name(), snake.Coin};
}

// Keeps the low 32 bits, so 2147483647 + 1 gives -2147483648 without signed overflow. Callers must
// widen to 64 bits before the arithmetic, not after it.
std::int32_t Wrapping(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

} // namespace

// ---- Food and Prop ----

void Food::Fly(GameContext& context)
{
    if (target == nullptr || !Flying)
    {
        return;
    }
    // Arrival is tested before the move. With a resting target 4 away, five calls leave distances
    // of 3, 2.25, 1.69, 1.27 and 0.95, and the sixth finds the food arrived.
    if (context.Within<FoodEatBits>(Position, target->Position))
    {
        // UpdateFlyingFoods reads this cleared flag after the call to learn that the food has
        // arrived and needs a new place.
        Flying = false;
        target->EatFoodCounter += 1;
        // The counter is shared with foods eaten directly: two eaten at the head and one flown in
        // make the third, which grows the snake.
        if (target->EatFoodCounter % 3 == 0)
        {
            target->Grow();
            context.Events().ScoreUpdate(ScoreOf(*target));
            if (needPlayEffect)
            {
                context.Presentation().PlaySfx("Sfx_Eat");
                context.Presentation().PlayEffect("Effect_ScoreFx", target->Position, 2);
            }
        }
        return;
    }
    Position = DVector3::Lerp(Position, target->Position, GameConfig::BodySmoothSpeed);
}

// Only marks the food. The caller must also put it in flyingFoods, or it would never be stepped,
// while the eating pass would skip it for being in flight. The snake's address is kept, so the
// snake must outlive the flight.
void Food::FlyTo(PlayerComponent& snake, bool playEffect)
{
    target = &snake;
    Flying = true;
    needPlayEffect = playEffect;
}

// Keeps the PropType and, unlike food, takes any random position without a spacing test or the
// free pool.
void Prop::Refresh(GameContext& context, std::int32_t index)
{
    Position = context.RandomPosition(FieldMin, FieldMax);
    context.Presentation().MoveProp(*this, index);
}

// ---- FoodSystem ----

void FoodSystem::Initialize(kest::tessel::ecs::Context& ctx)
{
    m_context = dynamic_cast<GameContext*>(&ctx);
    // With another kind of context m_context stays null, which FixedUpdate, Update and Shutdown
    // test before using it.
    if (m_context == nullptr)
    {
        return;
    }
    Instance = this;
    spawnedFoods.clear();
    // flyingFoods and m_arrived hold pointers into this vector. Room for every food up front, and
    // no removal during play, keep those pointers valid.
    spawnedFoods.reserve(static_cast<std::size_t>(GameConfig::MaxFoodCount));
    spawnedGhostFoods.clear();
    spawnedGhostFoods.reserve(GhostFoodRoom);
    m_eatenGhostFoods.reserve(GhostFoodRoom);
    // The match component gets the address of the list itself, so the list must be changed in
    // place and this system must live as long as that pointer is used.
    m_context->Match->GhostFoods = &spawnedGhostFoods;
    // The draws follow the declared counts (checked when the context was made), never a folder's contents.
    const MatchContent& content = m_context->Content();
    foodTemplates = content.FoodTemplates[static_cast<std::size_t>(m_context->Match->FoodTypeId)];
    droppedFoodCoins = content.CoinSpriteCount();
    freePositions.clear();
    freePositions.reserve(FreePositionCount);
    flyingFoods.clear();
    flyingFoods.reserve(FlyingFoodRoom);
    m_arrived.reserve(FlyingFoodRoom);
    props.clear();
    props.reserve(static_cast<std::size_t>(GameConfig::MaxPropCount));
    // The whole pool of 400 is drawn before any food is placed. The 200 foods then take 200
    // positions out, which leaves 200 free for the rest of the match.
    for (std::int32_t i = 0; i < FreePositionCount; ++i)
    {
        RandomFoodPosition(freePositions);
    }
    for (std::int32_t i = 0; i < GameConfig::MaxFoodCount; ++i)
    {
        SpawnFood(i);
    }
    for (std::int32_t i = 0; i < GameConfig::MaxPropCount; ++i)
    {
        SpawnProp();
    }
}

void FoodSystem::RandomFoodPosition(std::vector<DVector3>& positions)
{
    const bool literal = m_context->Environment().LiteralDistances;
    // Tries are unlimited, so the pool size and the spacing must leave room on the field; raising
    // either too far would keep this loop from ending. Each rejected candidate still uses up draws
    // from the generator.
    for (;;)
    {
        const DVector3 candidate = m_context->RandomPosition(FieldMin, FieldMax);
        const bool crowded = std::any_of(positions.begin(), positions.end(),
                                         [&](const DVector3& placed)
                                         { return SimDistance::Within<FoodDistanceBits>(candidate, placed, literal); });
        if (!crowded)
        {
            positions.push_back(candidate);
            return;
        }
    }
}

void FoodSystem::SpawnFood(std::int32_t index)
{
    kest::tessel::DRandom& random = m_context->Random;
    // The position is drawn before the template. Swapping the two draws would change every later
    // result for the same seed.
    const std::int32_t k = random.Range(0, static_cast<std::int32_t>(freePositions.size()));
    const DVector3 position = freePositions[static_cast<std::size_t>(k)];
    freePositions.erase(freePositions.begin() + k);
    const std::int32_t templateIndex = random.Range(0, foodTemplates);
    Food& food = spawnedFoods.emplace_back();
    food.Position = position;
    // Must equal the food's place in spawnedFoods, because UpdateFlyingFoods passes it to
    // RepositionFood as the list index.
    food.Index = index;
    m_context->Presentation().SpawnFood(food, templateIndex);
}

void FoodSystem::SpawnProp()
{
    kest::tessel::DRandom& random = m_context->Random;
    const std::int32_t a = random.Range(0, 100);
    Prop& prop = props.emplace_back();
    // A draw of 49 gives a magnet and 50 a zoom. The kind is drawn before the position and stays
    // for the whole match.
    prop.PropType = a < 50 ? PropType::Magnet : PropType::Zoom;
    prop.Position = m_context->RandomPosition(FieldMin, FieldMax);
    m_context->Presentation().SpawnProp(prop, static_cast<std::int32_t>(props.size() - 1));
}

void FoodSystem::FixedUpdate(kest::tessel::ecs::Context& ctx)
{
    static_cast<void>(ctx);
    if (m_context == nullptr || m_context->Match->State->MatchBehaviourType != MatchBehaviourType::Playing)
    {
        return;
    }
    CheckCollideWithPlayer();
    const GameMessageQueue& queue = m_context->Fc->queue;
    // Deaths are handled after the eating pass, so coins dropped in this frame can be picked up in
    // the next playing frame at the earliest.
    for (std::int32_t i = 0; i < queue.Length(); ++i)
    {
        const auto* death = dynamic_cast<const SnakeDeathMessage*>(queue[i]);
        if (death != nullptr && death->id == Defines::MsgSnakeDeath && death->PlayerComponent != nullptr)
        {
            SpawnGhostFood(*death->PlayerComponent);
        }
    }
    // Coming last, this gives a food caught by a magnet in this frame its first step in the same
    // frame.
    UpdateFlyingFoods();
}

void FoodSystem::CheckCollideWithPlayer()
{
    GameContext& context = *m_context;
    // Players are served in list order, so when two snakes reach the same food or coin, the
    // earlier one gets it.
    for (PlayerComponent* snake : context.Match->Players)
    {
        if (snake->Dead)
        {
            continue;
        }
        const bool local = snake->IsLocal();
        // Food.
        for (std::size_t i = 0; i < spawnedFoods.size(); ++i)
        {
            Food& food = spawnedFoods[i];
            // A food in flight belongs to its target. Skipping it also keeps it from entering
            // flyingFoods twice.
            if (food.Flying)
            {
                continue;
            }
            // The wider magnet range is tested first, so a snake with a magnet pulls even a food
            // within 1 and has it counted on arrival, not here.
            if (snake->Magnet && context.Within<MagnetBits>(food.Position, snake->Position))
            {
                food.FlyTo(*snake, local);
                flyingFoods.push_back(&food);
            }
            else if (context.Within<FoodEatBits>(food.Position, snake->Position))
            {
                if (local)
                {
                    context.Presentation().PlaySfx("Sfx_Eat");
                }
                snake->EatFoodCounter += 1;
                RepositionFood(static_cast<std::int32_t>(i));
                if (snake->EatFoodCounter % 3 == 0)
                {
                    snake->Grow();
                    context.Presentation().PlayEffect("Effect_ScoreFx", snake->Position, 2);
                    context.Events().ScoreUpdate(ScoreOf(*snake));
                }
            }
        }
        // Ghost food.
        m_eatenGhostFoods.clear();
        for (std::size_t i = 0; i < spawnedGhostFoods.size(); ++i)
        {
            const GhostFood& ghost = spawnedGhostFoods[i];
            if (!context.Within<GhostEatBits>(ghost.Position, snake->Position))
            {
                continue;
            }
            // Only the index is noted, because erasing here would shift the elements the loop has
            // yet to visit.
            m_eatenGhostFoods.push_back(i);
            if (local)
            {
                context.Presentation().PlaySfx("Sfx_Eat");
                context.Presentation().PlayEffect("Effect_ScoreFx", snake->Position, 2);
            }
            snake->Coin = Wrapping(static_cast<std::int64_t>(snake->Coin) + ghost.Coin);
            snake->ReportMatchCoin();
            snake->Grow();
            context.Events().ScoreUpdate(ScoreOf(*snake));
        }
        // The handles are read from the list, so the objects are destroyed before their entries
        // are erased.
        for (const std::size_t eaten : m_eatenGhostFoods)
        {
            context.Presentation().DestroyGhostFood(spawnedGhostFoods[eaten].Object);
        }
        // Erasing from the highest index down keeps the lower ones valid: with 2 and 5 eaten,
        // removing 2 first would move the other coin to index 4.
        for (auto it = m_eatenGhostFoods.rbegin(); it != m_eatenGhostFoods.rend(); ++it)
        {
            spawnedGhostFoods.erase(spawnedGhostFoods.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        // Props.
        for (std::size_t i = 0; i < props.size(); ++i)
        {
            Prop& prop = props[i];
            if (context.Within<PropEatBits>(prop.Position, snake->Position))
            {
                // The snake takes the prop's effect before Refresh moves it, and the same entry
                // then serves again elsewhere.
                snake->EatProp(prop);
                prop.Refresh(context, static_cast<std::int32_t>(i));
            }
        }
    }
}

// Splits the coins left after the loss over the body. With 47 coins and 10 segments, the share is
// 4: nine segments drop 4 each and the last drops the remaining 11. With 7 coins and 10 segments,
// the first seven drop 1 each. With no coins nothing is dropped and the snake is simply released.
void FoodSystem::SpawnGhostFood(PlayerComponent& snake)
{
    GameContext& context = *m_context;
    const std::int32_t lossPercent = context.Environment().DeathLost;
    const std::int32_t coin = snake.Coin;
    // Saved before the loss is taken, so it holds the full amount the snake died with.
    snake.CoinAtDeath = coin;
    snake.ReportMatchCoin();

    std::int32_t loss = 0;
    if (context.Match->IsPvp)
    {
        // The product wraps as a 32-bit integer, then divides in the kit: FromInt(product) / 100, truncated.
        const std::int32_t product = Wrapping(static_cast<std::int64_t>(lossPercent) * coin);
        // A loss of 10 percent on 45 coins gives 450 / 100 = 4.5, cut to 4, so the fraction stays
        // with the dropped coins.
        loss = (DFloat::FromInt(product) / DFloat::v100).ToInt();
    }
    snake.Coin = Wrapping(static_cast<std::int64_t>(snake.Coin) - loss);
    // The lost coins leave the match total too, since they are not dropped for others to collect.
    context.Match->TotalScore = Wrapping(static_cast<std::int64_t>(context.Match->TotalScore) - loss);

    const std::int32_t c = snake.Coin;
    const std::int32_t length = snake.BodyLength;
    const std::int32_t n = std::min(c, length);
    const std::int32_t share = (c < length || length <= 0) ? 1 : c / length;
    for (std::int32_t i = 0; i < n; ++i)
    {
        if (i >= snake.BodyLength)
        {
            engine::Log::Error("body error!!!!!!!!!!!!!!");
            continue;
        }
        const std::int32_t amount = (snake.Coin < share || i == n - 1) ? snake.Coin : share;
        if (amount <= 0)
        {
            engine::Log::Error("score error");
            return;
        }
        const std::int32_t t = context.Random.Range(0, foodTemplates);
        const std::int32_t sprite =
            droppedFoodCoins > 0 ? (t % DropCoinsPerPalette + context.Match->FoodTypeId * 2) % droppedFoodCoins : -1;
        const DVector3& at = snake.Bodies[static_cast<std::size_t>(i)].Position;
        GhostFood& ghost = spawnedGhostFoods.emplace_back();
        ghost.Position = at;
        ghost.Coin = amount;
        ghost.SpawnedFrame = context.FrameId;
        ghost.Object = context.Presentation().SpawnGhostFood(at, t, sprite);
        snake.Coin = std::max(0, Wrapping(static_cast<std::int64_t>(snake.Coin) - share));
    }
    snake.Release();
}

void FoodSystem::UpdateFlyingFoods()
{
    if (flyingFoods.empty())
    {
        return;
    }
    // Arrivals are gathered first, because erasing from flyingFoods inside the loop over it would
    // invalidate the iteration.
    m_arrived.clear();
    for (Food* food : flyingFoods)
    {
        food->Fly(*m_context);
        if (!food->Flying)
        {
            m_arrived.push_back(food);
        }
    }
    for (Food* food : m_arrived)
    {
        flyingFoods.erase(std::find(flyingFoods.begin(), flyingFoods.end(), food));
        RepositionFood(food->Index);
    }
}

void FoodSystem::RepositionFood(std::int32_t index)
{
    Food& food = spawnedFoods[static_cast<std::size_t>(index)];
    // This is where the food stands now. For a food that has flown, that is close to the snake
    // that pulled it, not the spot it took off from.
    const DVector3 old = food.Position;
    const std::int32_t k = m_context->Random.Range(0, static_cast<std::int32_t>(freePositions.size()));
    const DVector3 fresh = freePositions[static_cast<std::size_t>(k)];
    // The new position leaves the pool before the old one enters, so the food cannot draw its own
    // place and the pool size is unchanged.
    freePositions.erase(freePositions.begin() + k);
    freePositions.push_back(old);
    food.Position = fresh;
    m_context->Presentation().MoveFood(food);
}

void FoodSystem::Update(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep timeStep)
{
    static_cast<void>(ctx);
    UpdateFlyingFoodsVisual(timeStep);
}

void FoodSystem::UpdateFlyingFoodsVisual(kest::tessel::ecs::TimeStep timeStep)
{
    if (m_context != nullptr && !flyingFoods.empty())
    {
        // Fly changes positions without telling the presentation, so this call is how the view
        // follows foods in flight.
        m_context->Presentation().SyncFlyingFoods(flyingFoods, timeStep);
    }
}

void FoodSystem::Shutdown(kest::tessel::ecs::Context& ctx)
{
    static_cast<void>(ctx);
    if (m_context != nullptr)
    {
        m_context->Presentation().DestroyMatchObjects();
    }
    spawnedFoods.clear();
    props.clear();
    spawnedGhostFoods.clear();
    flyingFoods.clear();
    // A newer system may have taken over Instance; only the current holder clears it.
    if (Instance == this)
    {
        Instance = nullptr;
    }
}

void FoodSystem::PvpModeRefreshGhostFoodLifeTime()
{
    if (m_context == nullptr || !m_context->Match->IsPvp)
    {
        return;
    }
    std::uint32_t expired = 0;
    for (GhostFood& ghost : spawnedGhostFoods)
    {
        ghost.SpawnedFrame -= 1;
    }
    std::erase_if(spawnedGhostFoods,
                  [&](const GhostFood& ghost)
                  {
                      if (ghost.SpawnedFrame > 0)
                      {
                          return false;
                      }
                      expired += static_cast<std::uint32_t>(ghost.Coin);
                      return true;
                  });
    m_context->Match->RewardCount = m_context->Match->RewardCount + DFloat::FromInt(static_cast<std::int32_t>(expired));
}

void FoodSystem::CheckFood()
{
    if (m_context != nullptr && spawnedGhostFoods.empty() && m_context->GetLivePlayer() == 1)
    {
        m_context->Events().OnlyOnePlayer();
    }
}

} // namespace client
