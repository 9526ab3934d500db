/*
 * Sets up a match and carries it from countdown through play to its end. The constructor makes the
 * first state, then Initialize creates the snakes, wires the behaviours and places the snakes, in
 * that order because each step reads what the one before it filled. A behaviour asks for a change
 * through SetNextState, which only parks the state in State->Next; MatchSystem::FixedUpdate makes
 * it current once its StartFrame is reached and then calls OnActivate. Clock and coin sums go
 * through uint32_t, so an overflow wraps instead of being undefined.
 */
#include "match/sim/MatchComponent.hpp"

#include <algorithm>

#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/PlayerComponent.hpp"

namespace client
{

using kest::tessel::DFloat;
using kest::tessel::DVector3;

namespace
{

constexpr std::int32_t StartMin = GameConfig::MinimumFieldX + GameConfig::SnakeRandomPositionBorderOffset; // -70
constexpr std::int32_t StartMax = GameConfig::MaximumFieldX - GameConfig::SnakeRandomPositionBorderOffset; // 70
// The bit pattern of the float 40 (1.25 * 2^5), because Within takes its radius as a template
// argument.
constexpr std::uint32_t StartSpacingBits = 0x42200000u; // 40, SnakeHeadDistanceRange

} // namespace

// MatchSystem swaps the state before it calls OnActivate, so there this is already the state being
// entered.
MatchState* MatchBehaviour::State() const
{
    return Component->State;
}

void MatchInit::OnActivate()
{
    Component->MatchRemainTime = Context->Environment().MatchTime;
}

void MatchInit::OnFrameTick()
{
    if (Context->FrameId % 30 == 0)
    {
        countDown -= 1;
        Context->Events().PrepareTimeUpdate(countDown);
    }
    if (Context->FrameId > 90)
    {
        // Create leaves StartFrame at 0, so the state is due at the system's next run: requested
        // in frame 91, Playing is activated and ticks for the first time in frame 92.
        Component->SetNextState(MatchState::Create(MatchBehaviourType::Playing));
    }
}

void MatchPlaying::OnActivate()
{
    for (PlayerComponent* snake : Component->Players)
    {
        snake->GetBehaviour(PlayerBehaviourType::Move)->Start();
    }
}

void MatchPlaying::OnFrameTick()
{
    // The clock drops before the tests below, so a match of 3600 frames sends its first TimeUpdate
    // at 3570 and its last at 0, after TimeUp.
    Component->MatchRemainTime = static_cast<std::int32_t>(static_cast<std::uint32_t>(Component->MatchRemainTime) - 1u);
    if (Component->MatchRemainTime <= 0)
    {
        Component->SetNextState(MatchState::Create(MatchBehaviourType::MatchEnd));
        // Only TimeUp is held back while frames are chased; the state change must still happen,
        // and TimeUpdate is sent either way.
        if (!Context->IsChasing())
        {
            Context->Events().TimeUp();
        }
    }
    if (Component->MatchRemainTime % 30 == 0)
    {
        Context->Events().TimeUpdate(Component->MatchRemainTime);
    }
}

MatchComponent::MatchComponent(std::int32_t seed, client::GameContext& context, const std::vector<PlayerData>& players,
                               std::int32_t mapId, std::int32_t foodTypeId)
{
    static_cast<void>(seed);
    State = MatchState::Create(MatchBehaviourType::Init);
    // Set here because MatchSystem activates only states that were pending first; this Init state
    // is current from the start, so MatchInit::OnActivate does not run for it.
    MatchRemainTime = context.Environment().MatchTime;
    m_scores.assign(players.size(), 0);
    MapId = std::clamp(mapId, 0, GameConfig::MaxMapId);
    FoodTypeId = std::clamp(foodTypeId, 0, GameConfig::MaxFoodTypeId);
    Initialize(context, players);
}

MatchComponent::~MatchComponent()
{
    if (State != nullptr)
    {
        State->Release();
        State = nullptr;
    }
}

void MatchComponent::Initialize(client::GameContext& context, const std::vector<PlayerData>& players)
{
    GameContext = &context;
    Players.assign(players.size(), nullptr);
    // Adds to the present TotalScore, so a second call would count the snakes' coins on top of the
    // first.
    std::uint32_t total = static_cast<std::uint32_t>(TotalScore);
    for (const PlayerData& data : players)
    {
        PlayerComponent& snake = PlayerComponent::Create(context, data);
        // The slot is the snake's ID, not its place in the list; the IDs must cover 0 … size - 1
        // once each, or a slot stays null for the loops that dereference it.
        Players[static_cast<std::size_t>(snake.ID)] = &snake;
        total += static_cast<std::uint32_t>(snake.Coin);
    }
    TotalScore = static_cast<std::int32_t>(total);
    InitMatch();
    for (MatchBehaviour* behaviour : Behaviours)
    {
        behaviour->Component = this;
        behaviour->Context = &context;
    }
    IsPvp = context.Environment().IsPvp;
    LeaderTeamId = context.Environment().LeaderTeamId;
    RandomBotPlayerPosition();
}

void MatchComponent::InitMatch()
{
    m_init.countDown = 3;
    // The order must follow the values of MatchBehaviourType, since GetBehaviour uses the type as
    // the index.
    Behaviours = {&m_init, &m_playing, &m_end};
}

// Draws two positions per snake, then deals them out at random. The number and order of draws
// decide the result, so reordering them changes every later value from the generator.
void MatchComponent::RandomBotPlayerPosition()
{
    kest::tessel::DRandom& random = GameContext->Random;
    const bool literal = GameContext->Environment().LiteralDistances;
    DVector3 candidate = GameContext->RandomPosition(StartMin, StartMax);
    std::vector<DVector3> positions;
    positions.reserve(Players.size() * 2);
    for (std::size_t repeat = 0; repeat < Players.size() * 2; ++repeat)
    {
        // Each placed position in turn; a redrawn candidate is checked against this one and the later ones only.
        for (std::size_t q = 0; q < positions.size(); ++q)
        {
            // The candidate starts each pass equal to the position stored last, so at the latest
            // the test against that entry forces a new draw.
            while (SimDistance::Within<StartSpacingBits>(candidate, positions[q], literal))
            {
                candidate = GameContext->RandomPosition(StartMin, StartMax);
            }
        }
        positions.push_back(candidate);
    }
    const DFloat step = -GameConfig::BodyOffset;
    for (PlayerComponent* snake : Players)
    {
        const std::int32_t k = random.Range(0, static_cast<std::int32_t>(positions.size()));
        snake->Position = positions[static_cast<std::size_t>(k)];
        // Removing the entry keeps two snakes from getting the same one; with n snakes the last
        // still chooses among n + 1.
        positions.erase(positions.begin() + k);
        for (std::int32_t j = 0; j < snake->BodyLength; ++j)
        {
            // Segment 0 lies on the head and segment j lies j * BodyOffset behind it along
            // negative x; Bodies must already hold BodyLength entries.
            const DFloat offset = step * DFloat::FromInt(j);
            snake->Bodies[static_cast<std::size_t>(j)].Position =
                snake->Position + DVector3(offset, DFloat::zero, DFloat::zero);
        }
    }
}

MatchBehaviour* MatchComponent::GetBehaviour(MatchBehaviourType type) const
{
    const auto index = static_cast<std::size_t>(type);
    // MatchResult (3) lies past the three entries and gives null; a negative type becomes a huge
    // index and does too.
    return index < Behaviours.size() ? Behaviours[index] : nullptr;
}

// Takes over the state and calls no OnActivate. The state must not be the one already pending,
// which would be released and then linked again.
void MatchComponent::SetNextState(MatchState* state)
{
    if (State == nullptr)
    {
        State = state;
        return;
    }
    if (State->Next != nullptr)
    {
        State->Next->Release();
    }
    State->Next = state;
}

void MatchComponent::Score(std::int32_t playerId, std::int32_t score)
{
    if (playerId < 0 || static_cast<std::size_t>(playerId) >= m_scores.size())
    {
        return;
    }
    std::int32_t& entry = m_scores[static_cast<std::size_t>(playerId)];
    // With an entry of 5, a score of -8 gives -3, stored as 0; a sum past the int32_t maximum
    // wraps to a negative number and is stored as 0 too.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry) + static_cast<std::uint32_t>(score));
    entry = std::max(0, sum);
}

std::int32_t MatchComponent::GetGhostFoodCoin() const
{
    std::uint32_t sum = 0;
    // Until the food system has set the list, the sum is 0.
    if (GhostFoods != nullptr)
    {
        for (const GhostFood& food : *GhostFoods)
        {
            sum += static_cast<std::uint32_t>(food.Coin);
        }
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace client
