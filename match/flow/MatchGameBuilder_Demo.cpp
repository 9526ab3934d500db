/*
 * Builds a local match without a server: it fills the parameters from the match data, hands a new
 * StandardGame to the manager and initialises it there. The seed comes from a replaceable source
 * or from the random device, and reaches the game through the parameters.
 */
#include "match/flow/MatchGameBuilder_Demo.hpp"

#include <memory>
#include <random>
#include <utility>

#include "match/flow/MatchScreens.hpp"
#include "match/flow/StandardGame.hpp"

namespace client
{
namespace
{
std::function<std::int32_t()>& SeedSource()
{
    static std::function<std::int32_t()> source;
    return source;
}
} // namespace

std::int32_t MatchGameBuilder_Demo::NextSeed()
{
    if (SeedSource())
    {
        return SeedSource()();
    }
    std::random_device device;
    // The distribution includes both ends, so the excluded SeedEnd is lowered by one: the results
    // run from 1658 to 9585. A source that was set is not held to this range.
    std::uniform_int_distribution<std::int32_t> range(SeedMin, SeedEnd - 1);
    return range(device);
}

void MatchGameBuilder_Demo::SetSeedSource(std::function<std::int32_t()> source)
{
    SeedSource() = std::move(source);
}

void MatchGameBuilder_Demo::CreateGame(IMatchManagerContext& ctx, bool restart)
{
    static_cast<void>(restart);
    const MatchDataInfo& data = ctx.MatchData();
    InitGameParameters parameters;
    parameters.gameId = data.GameID;
    parameters.seed = NextSeed();
    parameters.self = 0;
    parameters.udpToken = 0;
    for (std::size_t i = 0; i < data.Players.size(); ++i)
    {
        // A player's index is its position in the match data, so self = 0 is the first entry.
        parameters.players.emplace_back(static_cast<std::int32_t>(i), data.Players[i]);
    }
    auto game = std::make_unique<StandardGame>(0, &ctx.Frames());
    game->SetEnvironment(ctx.GameEnvironment(parameters));
    // The reference is taken before the move and stays usable after it, because only ownership
    // passes to the manager, not the object.
    StandardGame& created = *game;
    ctx.Game(std::move(game));
    if (created.Initialize(parameters))
    {
        created.Status(GameStatus::Frame);
    }
    MatchScreens::OpenGameView();
}

void MatchGameBuilder_Demo::OnLoaded(IMatchManagerContext& ctx, InitGameParameters& initParameters)
{
    auto game = std::make_unique<StandardGame>(0, &ctx.Frames());
    game->SetEnvironment(ctx.GameEnvironment(initParameters));
    StandardGame& created = *game;
    ctx.Game(std::move(game));
    created.Initialize(initParameters);
    created.Status(GameStatus::Local);
}

} // namespace client
