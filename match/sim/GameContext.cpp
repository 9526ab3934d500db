/*
 * Builds a match from its parameters, owns what its systems share, and shuts them down once at the
 * end. CreateContext checks the players and the content first, then seeds the generator, creates
 * the shared components, adds the systems and hands out the context pointer. It returns null when
 * a check refuses the match. Calls to the presentation and the events go through wrappers that log
 * exceptions, so an error there does not stop the simulation.
 */
#include "match/sim/GameContext.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "match/sim/CombatSystem.hpp"
#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameMessageSystem.hpp"
#include "match/sim/MatchSystem.hpp"
#include "match/sim/PlayerSystem.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

namespace
{

// Runs one seam call; an error it raises is logged and goes no further, so the frame goes on.
template <class F>
auto Guarded(std::string_view seam, F&& call) -> decltype(call())
{
    // Only exceptions derived from std::exception are caught; anything else passes through to the
    // caller.
    try
    {
        return call();
    }
    catch (const std::exception& e)
    {
        engine::Log::Error(fmt::format("{0}: {1}", seam, e.what()));
    }
    // After a caught error, a call with a result gives an empty value: no content from
    // LoadContent, a zero handle from SpawnGhostFood. A void call just ends.
    if constexpr (!std::is_void_v<decltype(call())>)
    {
        return {};
    }
}

class GuardedPresentation final : public IMatchPresentation
{
public:
    explicit GuardedPresentation(std::shared_ptr<IMatchPresentation> inner) : m_inner(std::move(inner)) {}

    std::optional<LoadedContent> LoadContent(std::int32_t foodTypeId) override
    {
        return Guarded(Seam, [&] { return m_inner->LoadContent(foodTypeId); });
    }
    void PlaySfx(std::string_view name) override
    {
        Guarded(Seam, [&] { m_inner->PlaySfx(name); });
    }
    void PlayEffect(std::string_view name, const kest::tessel::DVector3& position, std::int32_t seconds) override
    {
        Guarded(Seam, [&] { m_inner->PlayEffect(name, position, seconds); });
    }
    void SpawnFood(const Food& food, std::int32_t templateIndex) override
    {
        Guarded(Seam, [&] { m_inner->SpawnFood(food, templateIndex); });
    }
    void MoveFood(const Food& food) override
    {
        Guarded(Seam, [&] { m_inner->MoveFood(food); });
    }
    void SyncFlyingFoods(std::span<Food* const> flying, kest::tessel::ecs::TimeStep timeStep) override
    {
        Guarded(Seam, [&] { m_inner->SyncFlyingFoods(flying, timeStep); });
    }
    PresentationHandle SpawnGhostFood(const kest::tessel::DVector3& position, std::int32_t templateIndex,
                                      std::int32_t spriteIndex) override
    {
        // If this fails, the simulation still has its coin entry, and the later DestroyGhostFood
        // call receives the empty handle.
        return Guarded(Seam, [&] { return m_inner->SpawnGhostFood(position, templateIndex, spriteIndex); });
    }
    void DestroyGhostFood(PresentationHandle handle) override
    {
        Guarded(Seam, [&] { m_inner->DestroyGhostFood(handle); });
    }
    void SpawnProp(const Prop& prop, std::int32_t index) override
    {
        Guarded(Seam, [&] { m_inner->SpawnProp(prop, index); });
    }
    void MoveProp(const Prop& prop, std::int32_t index) override
    {
        Guarded(Seam, [&] { m_inner->MoveProp(prop, index); });
    }
    void AddBodyPartMain(const PlayerComponent& snake, std::int32_t index) override
    {
        Guarded(Seam, [&] { m_inner->AddBodyPartMain(snake, index); });
    }
    void DestroyMatchObjects() override
    {
        Guarded(Seam, [&] { m_inner->DestroyMatchObjects(); });
    }

private:
    // Starts each log line, so an error from the presentation can be told from one raised by the
    // events.
    static constexpr std::string_view Seam = "Match presentation";
    std::shared_ptr<IMatchPresentation> m_inner;
};

// The same wrapper for match events. They are raised in the middle of a simulation step, so an
// exception that escaped would leave that step half done.
class GuardedEvents final : public IMatchEvents
{
public:
    explicit GuardedEvents(std::shared_ptr<IMatchEvents> inner) : m_inner(std::move(inner)) {}

    void ScoreUpdate(const ScoreUpdateParam& score) override
    {
        Guarded(Seam, [&] { m_inner->ScoreUpdate(score); });
    }
    void MainPlayerDead(std::int32_t bodyLength) override
    {
        Guarded(Seam, [&] { m_inner->MainPlayerDead(bodyLength); });
    }
    void TimeUpdate(std::int32_t remainTime) override
    {
        Guarded(Seam, [&] { m_inner->TimeUpdate(remainTime); });
    }
    void PrepareTimeUpdate(std::int32_t countDown) override
    {
        Guarded(Seam, [&] { m_inner->PrepareTimeUpdate(countDown); });
    }
    void TimeUp() override
    {
        Guarded(Seam, [&] { m_inner->TimeUp(); });
    }
    void OnlyOnePlayer() override
    {
        Guarded(Seam, [&] { m_inner->OnlyOnePlayer(); });
    }
    void PlayerDead(std::int64_t totalCoin) override
    {
        Guarded(Seam, [&] { m_inner->PlayerDead(totalCoin); });
    }
    void CoinUpdate(std::int32_t coin) override
    {
        Guarded(Seam, [&] { m_inner->CoinUpdate(coin); });
    }

private:
    static constexpr std::string_view Seam = "Match events";
    std::shared_ptr<IMatchEvents> m_inner;
};

} // namespace

GameContext::GameContext() = default;

// Dispose runs in the destructor's body, while the members still exist, because the shutdown of
// the systems uses the presentation and the match.
GameContext::~GameContext()
{
    Dispose();
}

std::unique_ptr<GameContext> GameContext::CreateContext(InitGameParameters& parameters,
                                                        const MatchEnvironment& environment)
{
    // A player's index must equal its place in the list, since GetPlayer and the frame inputs use
    // it as a vector index. Indexes 0, 2 are refused at the second entry, and so are duplicates
    // and negative values.
    for (std::size_t i = 0; i < parameters.players.size(); ++i)
    {
        if (parameters.players[i].Idx() != static_cast<std::int32_t>(i))
        {
            engine::Log::Error(fmt::format("GameContext: player {0} has index {1}; the match cannot start", i,
                                           parameters.players[i].Idx()));
            return nullptr;
        }
    }

    // 1. The context and its generator.
    auto context = std::make_unique<GameContext>();
    context->m_environment = environment;
    std::shared_ptr<IMatchPresentation> presentation = environment.Presentation;
    // With a default in place of a null pointer, the systems can call the presentation without
    // testing for it.
    if (presentation == nullptr)
    {
        presentation = std::make_shared<NullMatchPresentation>();
    }
    std::shared_ptr<IMatchEvents> events = environment.Events;
    if (events == nullptr)
    {
        events = std::make_shared<WorldMatchEvents>();
    }
    context->m_presentation = std::make_unique<GuardedPresentation>(std::move(presentation));
    context->m_events = std::make_unique<GuardedEvents>(std::move(events));

    // The draws follow the declared counts; a family without them, or a presentation that loaded others,
    // refuses the match.
    const std::int32_t foodType = std::clamp(parameters.FoodTypeId, 0, GameConfig::MaxFoodTypeId);
    // The food type has been clamped to 0 … 5, so a value of 9 is checked as 5. The declared
    // counts are tested first, and a family that fails is never loaded.
    std::optional<std::string> refused = context->Content().CheckUsable(foodType);
    if (!refused)
    {
        // An empty result gives no counts to compare and does not refuse the match. That covers a
        // presentation that reports nothing and one whose error was caught by the wrapper.
        if (const std::optional<LoadedContent> loaded = context->Presentation().LoadContent(foodType))
        {
            refused = context->Content().CheckLoaded(foodType, loaded->FoodTemplates, loaded->CoinPickups);
        }
    }
    if (refused)
    {
        engine::Log::Error(*refused);
        // Makes the destructor skip Systems.Shutdown, as no system has been added yet.
        context->m_disposed = true;
        return nullptr;
    }

    // 2. The frame component. 3. The seed.
    context->Fc = &context->Create<FrameComponent>(static_cast<std::int32_t>(parameters.players.size()));
    // The seed must be set before the match component is created, because the start positions are
    // drawn from this generator.
    context->Random.SetSeed(parameters.seed, 0);
    // 4. The singleton entity.
    context->Singleton = &context->CreateEntity();
    context->Singleton->AddComponent(*context->Fc);
    // 5. The match component, with the snakes and their start positions.
    context->Match = &context->Create<MatchComponent>(parameters.seed, *context, parameters.players, parameters.MapId,
                                                      parameters.FoodTypeId);
    context->Singleton->AddComponent(*context->Match);
    // 6. The systems, in execution order.
    context->m_foodSystem = std::make_shared<FoodSystem>();
    // The food system comes last, so it reads the message queue and the snakes' positions after
    // the other systems have run in the frame.
    context->Systems.Add(std::make_shared<GameMessageSystem>())
        .Add(std::make_shared<MatchSystem>())
        .Add(std::make_shared<CombatSystem>())
        .Add(std::make_shared<PlayerSystem>())
        .Add(context->m_foodSystem);
    // 7. Who is local, and the leader.
    context->Self = parameters.self;
    context->LeaderTeamId = parameters.leaderTeamId;
    // 8.
    for (PlayerData& player : parameters.players)
    {
        // The caller's records receive a raw pointer to the context, so they must not use it after
        // the returned owner is destroyed.
        player.SetContext(context.get());
    }
    for (PlayerComponent* snake : context->Match->Players)
    {
        // The Data inside each snake is given the pointer as well; setting it on the caller's
        // records does not replace this step.
        snake->Data.SetContext(context.get());
    }
    return context;
}

// The id is the index in Players. A negative id, one past the end, or a call before the match
// component exists gives null, so callers must test the result.
PlayerComponent* GameContext::GetPlayer(std::int32_t id) const
{
    if (Match == nullptr || id < 0 || static_cast<std::size_t>(id) >= Match->Players.size())
    {
        return nullptr;
    }
    return Match->Players[static_cast<std::size_t>(id)];
}

// Counts the snakes not marked Dead: three snakes with one dead give 2. Without a match component
// the count is 0.
std::int32_t GameContext::GetLivePlayer() const
{
    std::int32_t live = 0;
    if (Match != nullptr)
    {
        for (const PlayerComponent* snake : Match->Players)
        {
            live += snake->Dead ? 0 : 1;
        }
    }
    return live;
}

void GameContext::Dispose()
{
    if (m_disposed)
    {
        return;
    }
    // Set before the shutdown starts, so a second call, whether from a system shutting down or
    // from the destructor, returns at once.
    m_disposed = true;
    Systems.Shutdown(*this);
}

kest::tessel::DVector3 GameContext::RandomPosition(std::int32_t min, std::int32_t max)
{
    using kest::tessel::DFloat;
    // x and y are drawn in separate statements to fix their order. As arguments of the constructor
    // call, the compiler could evaluate them in either order, and the same seed could give
    // different positions.
    const std::int32_t x = Random.Range(min, max);
    const std::int32_t y = Random.Range(min, max);
    return kest::tessel::DVector3(DFloat::FromInt(x), DFloat::FromInt(y), DFloat::FromInt(0));
}

bool GameContext::IsChasing() const
{
    // The callback is optional; without one the match counts as not chasing.
    return m_environment.IsChasing && m_environment.IsChasing();
}

} // namespace client
